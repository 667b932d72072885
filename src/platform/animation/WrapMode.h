#pragma once

namespace brigade {

// What a curve does with a time outside its first and last key.
enum class WrapMode {
    // Hold the value of the nearest end key.
    Clamp,
    // Start again from the first key.
    Loop,
    // Run back and forth between the end keys.
    PingPong,
};

}  // namespace brigade
