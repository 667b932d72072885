#pragma once
#include <cstddef>

namespace brigade {

// Keeps the memory of finished routines for the next ones of about the same
// size, so that starting a routine in the middle of play (a recruit's hose,
// a chest's opening) costs no trip to the heap once as many of its size have
// run at the same time before. Frames are grouped in classes of 64 bytes up
// to 1 KB; a class that runs dry takes room for several frames at once.
// Larger frames go to the heap as usual. The memory is kept for the life of
// the program.
class RoutineFramePool {
public:
    static void* Take(std::size_t size);
    static void Give(void* frame, std::size_t size) noexcept;
};

}  // namespace brigade
