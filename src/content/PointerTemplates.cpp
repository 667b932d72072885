#include "content/PointerTemplates.h"

#include "content/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/EnemyCompas.h"
#include "ui/EnemyCompassSpawner.h"
#include "ui/FireCompas.h"

namespace brigade::PointerTemplates {

namespace {

using namespace UiBuilder;

const Color WHITE = Color::white();
const Color DARK = Color::FromBytes(30, 30, 36);
const Color FIRE_ORANGE = Color::FromBytes(255, 120, 20);
constexpr Vector2 POINTER_SIZE{120, 120};

// The triangle picture points down (it is the marker over a leader's head);
// turned a quarter anticlockwise it points along +x, out towards the target,
// with its tip just inside the pointer's own place on the screen's border.
Image& Arrow(Transform& parent, const Color& color) {
    Image& arrow = Picture("Arrow", parent, {CENTRE, {-45, 0}, {90, 70}}, "", color);
    arrow.sprite = Sprite{"Icons/Triangle"};
    arrow.transform().SetLocalEulerAngles({0, 0, 90});
    arrow.raycastTarget = false;
    return arrow;
}

}  // namespace

ObjectTemplate EnemyCompass() {
    return {"EnemyCompass", [](GameObject& root) {
                root.AddComponent<RectTransform>().sizeDelta = POINTER_SIZE;
                EnemyCompas& compass = root.AddComponent<EnemyCompas>();
                compass.pointerImage = &Arrow(root.transform(), WHITE);
                // The disc sits inward of the arrow, so it stays on screen.
                Image& disc = Picture("Counter", root.transform(), {CENTRE, {-135, 0}, {92, 92}}, "Knob", WHITE);
                disc.raycastTarget = false;
                compass.counterCircleImage = &disc;
                compass.counterTextRectTransform = disc.rectTransform();
                Text& count = Label("Count", disc.transform(), {CENTRE, {0, 0}, {92, 92}}, "0", 50, WHITE);
                count.raycastTarget = false;
                compass.counterText = &count;
            }};
}

void Build(Transform& hud) {
    GameObject& layer = Fill("Pointers", hud);
    // First in the HUD, so the clock, the counters and everything else of the
    // HUD (and the live board, drawn after the HUD) cover a pointer that
    // reaches under them: the pointers keep to the border.
    layer.transform().SetAsFirstSibling();
    GameObject& container = Fill("EnemyCompasses", layer.transform());
    EnemyCompassSpawner& spawner = layer.AddComponent<EnemyCompassSpawner>();
    spawner.compasesContainer = &container.transform();

    GameObject& pointer = Area("FireCompass", layer.transform(), {CENTRE, {}, POINTER_SIZE});
    GameObject& arrows = Fill("Container", pointer.transform());
    Arrow(arrows.transform(), FIRE_ORANGE);
    Image& ring = Picture("FireDisc", arrows.transform(), {CENTRE, {-135, 0}, {96, 96}}, "Knob", DARK.WithAlpha(0.75f));
    ring.raycastTarget = false;
    Image& flame = Picture("FireIcon", ring.transform(), {CENTRE, {0, 4}, {64, 64}}, "Flame", FIRE_ORANGE);
    flame.raycastTarget = false;
    FireCompas& fire = pointer.AddComponent<FireCompas>();
    fire.container = &arrows;
    fire.fireImageRect = ring.rectTransform();
}

}  // namespace brigade::PointerTemplates
