/*
 * Builds a one-line label on a canvas of its own at the first Show, and after that only rewrites
 * the text and switches the canvas on or off. The label reference is the only state: while it
 * tests empty, Hide does nothing and the next Show builds the objects.
 */
#include "app/FrameTimeOverlay.h"

#include <fmt/format.h>

#include "app/FrameStats.h"
#include "content/UiBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brigade {

namespace {
// Over the game's screens, under the pause screen.
constexpr int SORTING_ORDER = 999;
}  // namespace

void FrameTimeOverlay::Show(const FrameStats& stats) {
    if (!_label) {
        GameObject& root = Scene::Current().CreateGameObject("FrameTimeOverlay");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().sortingOrder = SORTING_ORDER;
        _label = &UiBuilder::Label("FrameTimes", root.transform(), {UiBuilder::BOTTOM_CENTRE, {0, 12}, {1000, 60}}, "",
                                   40, Color::white());
    }
    // Only the label is kept, so the canvas root is reached as its parent; an earlier Hide may
    // have left it off.
    _label->gameObject().transform().parent()->gameObject().SetActive(true);
    _label->SetText(
        fmt::format("work {:.1f} ms   present to present {:.1f} ms", stats.lastWorkMs(), stats.lastPresentMs()));
}

void FrameTimeOverlay::Hide() {
    if (_label) _label->gameObject().transform().parent()->gameObject().SetActive(false);
}

}  // namespace brigade
