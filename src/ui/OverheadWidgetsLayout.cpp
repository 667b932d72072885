#include "ui/OverheadWidgetsLayout.h"

#include "camera/ToCameraRotator.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "ui/CrownController.h"
#include "ui/MembersCounter.h"
#include "ui/NameController.h"
#include "ui/OverheadStack.h"
#include "ui/RadialBarController.h"

namespace brigade {

namespace {

// Heights above the top of the head, bottom to top: triangle, count, name,
// flag. The player shows no flag: its name moves to the flag's place and its
// count drops by 0.6 when they start, so both are authored one step higher
// for the player and end where a rival's name and count are.
constexpr float TRIANGLE_Y = 0.35f, COUNT_Y = 0.85f, NAME_Y = 1.45f, FLAG_Y = 2.05f;
constexpr float PLAYER_RAISE = 0.6f;
constexpr Vector2 FLAG_SIZE{0.72f, 0.48f};
constexpr Vector2 TRIANGLE_SIZE{0.42f, 0.42f};
constexpr float NAME_LINE = 0.55f, COUNT_LINE = 0.62f;
constexpr float MARKER_SIZE = 1.7f;

// The fire bar: a world canvas of 100 x 100 units shown 1.1 world units wide.
constexpr Vector3 BAR_PLACE{1.25f, COUNT_Y, 0};
constexpr float BAR_SCALE = 0.011f;
constexpr float BAR_RADIUS = 50 * BAR_SCALE;
const Color BAR_BACK = Color::FromBytes(0, 0, 0, 120);
const Color BAR_FILL = Color::FromBytes(120, 210, 255);

GameObject& Child(const char* name, Transform& parent, Vector3 localPosition = {}) {
    GameObject& go = Scene::Current().CreateGameObject(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

SpriteRenderer& Picture(const char* name, Transform& parent, Vector3 at, Vector2 size, const char* sprite) {
    auto& picture = Child(name, parent, at).AddComponent<SpriteRenderer>();
    picture.size = size;
    picture.sprite = Sprite{sprite};
    picture.overWorld = true;
    return picture;
}

TextMesh& Caption(const char* name, Transform& parent, Vector3 at, float lineHeight) {
    auto& text = Child(name, parent, at).AddComponent<TextMesh>();
    text.lineHeight = lineHeight;
    text.overWorld = true;
    return text;
}

Image& Ring(const char* name, Transform& canvas, const Color& color) {
    GameObject& go = Child(name, canvas);
    go.AddComponent<RectTransform>().Stretch();
    Image& ring = go.AddComponent<Image>();
    ring.sprite = Sprite{"Icons/Ring"};
    ring.SetColor(color);
    ring.raycastTarget = false;
    return ring;
}

void BuildFireBar(RadialBarController& bar, Transform& overhead) {
    GameObject& canvasObject = Child("FireBar", overhead, BAR_PLACE);
    canvasObject.transform().SetLocalScale({BAR_SCALE, BAR_SCALE, BAR_SCALE});
    canvasObject.AddComponent<RectTransform>().sizeDelta = {100, 100};
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.overWorld = true;
    Ring("Back", canvasObject.transform(), BAR_BACK);
    bar.radialBar = &Ring("Fill", canvasObject.transform(), BAR_FILL);
    bar.radialBar->fillMethod = FillMethod::Radial360;
    GameObject& time = Child("Time", canvasObject.transform());
    time.AddComponent<RectTransform>().Stretch();
    bar.timeText = &time.AddComponent<Text>();
    bar.timeText->fontSize = 52;
    bar.timeText->raycastTarget = false;
    bar.radialBarCanvas = &canvasObject.transform();
    canvasObject.SetActive(false);
}

}  // namespace

void OverheadWidgetsLayout::Build(GameObject& leader, bool isPlayer, float headHeight) {
    Transform& overhead = Child("Overhead", leader.transform(), {0, headHeight, 0}).transform();
    overhead.gameObject().AddComponent<ToCameraRotator>();

    auto& name = leader.AddComponent<NameController>();
    name.isPlayer = isPlayer;
    const float raise = isPlayer ? PLAYER_RAISE : 0.0f;
    name.flag = &Picture("Flag", overhead, {0, FLAG_Y - raise, 0}, FLAG_SIZE, "");
    name.nameText = &Caption("Name", overhead, {0, NAME_Y, 0}, NAME_LINE);
    name.triangle = &Picture("Triangle", overhead, {0, TRIANGLE_Y, 0}, TRIANGLE_SIZE, "Icons/Triangle");
    // The ring lies flat at the feet, so it is not turned to the camera.
    name.marker = &Picture("Marker", leader.transform(), {0, 0.05f, 0}, {MARKER_SIZE, MARKER_SIZE}, "Icons/Ring");
    name.marker->transform().SetLocalEulerAngles({90, 0, 0});
    // Lying on the ground, it is hidden by what stands over it.
    name.marker->overWorld = false;

    auto& counter = leader.AddComponent<MembersCounter>();
    counter.isPlayer = isPlayer;
    counter.countText = &Caption("Count", overhead, {0, COUNT_Y + raise, 0}, COUNT_LINE);

    auto& bar = leader.AddComponent<RadialBarController>();
    BuildFireBar(bar, overhead);
    leader.AddComponent<CrownController>();

    // The block the widgets make on the screen, for keeping apart from the
    // blocks of leaders close by. The player's name sits where the flag would.
    auto& stack = overhead.gameObject().AddComponent<OverheadStack>();
    stack.bottom = TRIANGLE_Y - TRIANGLE_SIZE.y / 2;
    stack.top = isPlayer ? FLAG_Y - PLAYER_RAISE + NAME_LINE / 2 : FLAG_Y + FLAG_SIZE.y / 2;
    stack.fireBarReach = BAR_PLACE.x + BAR_RADIUS;
    stack.nameText = name.nameText;
    stack.countText = counter.countText;
    stack.fireBar = bar.radialBarCanvas;
}

}  // namespace brigade
