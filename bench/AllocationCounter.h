#pragma once
#include <atomic>
#include <cstddef>

// Counts heap allocations of the whole benchmark program. Include it in
// exactly one source file of a benchmark binary: it replaces the global
// operator new.
namespace brigade::bench {
inline std::atomic<std::size_t> g_allocations{0};
}

void* operator new(std::size_t size);
void operator delete(void* p) noexcept;
void operator delete(void* p, std::size_t) noexcept;
