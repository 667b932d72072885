#pragma once
#include "platform/core/Ref.h"

namespace brigade {

class FrameStats;
class Text;

// F3's small read-out at the bottom of the window: the last frame's work
// and the time since the previous present. It lives in the scene, so a
// level reload takes it away and the next Show builds it again; recorded
// and replayed runs never show it.
class FrameTimeOverlay {
public:
    void Show(const FrameStats& stats);
    void Hide();

private:
    Ref<Text> _label;
};

}  // namespace brigade
