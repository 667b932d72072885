/*
 * Builds the pause screen's objects at the first Show and afterwards only switches their root on
 * and off. The reference to that root is the only state, and Hide does nothing while it is empty.
 * The code here neither stops the game nor reads the keys its text names.
 */
#include "app/PauseOverlay.h"

#include "content/UiBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brigade {

namespace {
// Above every screen of the game.
constexpr int PAUSE_SORTING_ORDER = 1000;
}

void PauseOverlay::Show() {
    if (!_root) {
        Scene& scene = Scene::Current();
        GameObject& root = scene.CreateGameObject("PauseOverlay");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().sortingOrder = PAUSE_SORTING_ORDER;
        Transform& canvas = root.transform();
        // Black at 0.6 alpha leaves the picture behind it at 40 percent of its brightness.
        UiBuilder::Fill("Dim", canvas).AddComponent<Image>().SetColor(Color(0, 0, 0, 0.6f));
        using UiBuilder::CENTRE;
        UiBuilder::Label("Title", canvas, {CENTRE, {0, 120}, {900, 160}}, "Paused", 110, Color::white());
        UiBuilder::Label("Keys", canvas, {CENTRE, {0, -60}, {1000, 200}}, "Esc: play on\nR: restart the level", 56,
                         Color::white());
        _root = &root;
    }
    _root->SetActive(true);
}

void PauseOverlay::Hide() {
    if (_root) _root->SetActive(false);
}

}  // namespace brigade
