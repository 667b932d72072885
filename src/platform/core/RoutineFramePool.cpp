/*
 * Hands out coroutine frames from free lists, one for each 64-byte size class, and takes them back
 * for reuse. Take refills an empty list with a chunk of 16 frames; Give puts a frame at the head
 * of its list, so the last one returned is the next one used. One mutex guards the lists and the
 * chunks.
 */
#include "platform/core/RoutineFramePool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace brigade {

namespace {

constexpr std::size_t CLASS_BYTES = 64;
constexpr std::size_t CLASS_COUNT = 16;  // up to 1 KB
constexpr std::size_t FRAMES_PER_CHUNK = 16;

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    std::mutex lock;  // routines run on the game's thread, but tests may run engines elsewhere
    std::array<FreeFrame*, CLASS_COUNT> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

Pool& ThePool() {
    // Never destroyed: a routine may be destroyed by a static's destructor
    // after this file's statics would be gone.
    static Pool* pool = new Pool;
    return *pool;
}

// Rounds up to a class: 64 bytes give 0, 65 give 1 and 1024 give 15, while 1025 give 16, which is
// left to the heap.
std::size_t ClassOf(std::size_t size) { return (size + CLASS_BYTES - 1) / CLASS_BYTES - 1; }

}  // namespace

void* RoutineFramePool::Take(std::size_t size) {
    if (size == 0 || ClassOf(size) >= CLASS_COUNT) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    if (!pool.free[cls]) {
        const std::size_t frameBytes = (cls + 1) * CLASS_BYTES;
        pool.chunks.push_back(std::make_unique<std::byte[]>(frameBytes * FRAMES_PER_CHUNK));
        std::byte* chunk = pool.chunks.back().get();
        // Runs backwards so that the list starts at the chunk's lowest address.
        for (std::size_t i = FRAMES_PER_CHUNK; i-- > 0;) {
            auto* frame = reinterpret_cast<FreeFrame*>(chunk + i * frameBytes);
            frame->next = pool.free[cls];
            pool.free[cls] = frame;
        }
    }
    FreeFrame* frame = pool.free[cls];
    pool.free[cls] = frame->next;
    return frame;
}

// The size must be the one given to Take, since it alone decides between heap and list.
void RoutineFramePool::Give(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || ClassOf(size) >= CLASS_COUNT) {
        ::operator delete(frame);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = pool.free[ClassOf(size)];
    pool.free[ClassOf(size)] = freed;
}

}  // namespace brigade
