#pragma once

namespace brigade {

// What a character's body is doing, as far as its figure is concerned.
enum class FigurePose { Idle, Walk, Run, Fly };

}  // namespace brigade
