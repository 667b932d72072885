#pragma once

namespace brigade {

// Where a finger is in its life during the current frame. A touch is
// reported Began in the frame it goes down and Ended or Canceled in the frame
// it goes away, even when both happened between two frames.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace brigade
