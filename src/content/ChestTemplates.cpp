/*
 * Builds the chest stage in code: the panel with its label, hint, button and three chests, the two
 * prize displays, and the controller that uses them. Panel and the prize functions return
 * templates, whose builders fill a root object handed to them; Controller makes its object in the
 * current scene at once and stores those templates in it. Within the panel the label comes before
 * the chests, because each chest's coin needs it as a target. Pictures and texts that only
 * decorate take no raycasts, so a tap reaches the chest body or the button.
 */
#include "content/ChestTemplates.h"

#include <memory>
#include <string>

#include "camera/fx_Trn_Loop.h"
#include "chests/Chest.h"
#include "chests/ChestsController.h"
#include "chests/ChestsPanel.h"
#include "chests/FlyingCoin.h"
#include "chests/PrizeController.h"
#include "content/UiBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brigade::ChestTemplates {

namespace {

using namespace UiBuilder;

const Color PANEL_DARK = Color::FromBytes(34, 30, 48);
const Color GOLD = Color::FromBytes(255, 200, 40);
const Color WOOD = Color::FromBytes(150, 86, 40);
const Color LID_WOOD = Color::FromBytes(176, 104, 50);
const Color STAR_VIOLET = Color::FromBytes(120, 70, 200);
const Color WHITE = Color::white();
const Color CONTINUE_GREEN = Color::FromBytes(0, 158, 115);
const Color HINT_RED = Color::FromBytes(255, 130, 110);

// The panel's pieces sit by their Transforms from the panel's middle, not by
// anchors: the coin flies between Transform positions, so the chests and the
// label must agree with it on where they are.
constexpr float CHEST_SPACING = 320;
constexpr float CHEST_Y = -140;
constexpr float LABEL_Y = 190;
// One entry per chest, picked by index, so the array must be as long as the loop in Panel.
constexpr float JITTER_DELAYS[3] = {0, 0.35f, 0.7f};

GameObject& Placed(const std::string& name, Transform& parent, Vector2 at, Vector2 size) {
    GameObject& go = Area(name, parent, {CENTRE, {}, size});
    // Set after Area, so this position counts rather than the anchored one.
    go.transform().SetLocalPosition({at.x, at.y, 0});
    return go;
}

AnimationClip Clip(const std::string& name, float length, bool loop, std::vector<ClipCurve> curves) {
    return AnimationClip{name, length, loop, std::move(curves)};
}

// The lid: it rattles now and then while closed (layer 1, started by the
// chest) and swings up when "isOpen" turns true (layer 0).
std::shared_ptr<const AnimatorController> LidController() {
    // Built on the first call and shared by every lid after that.
    static const auto controller = [] {
        AnimatorControllerData data;
        data.name = "ChestLid";
        data.parameters = {{Chest::IS_OPEN, false}};
        AnimatorLayerData base;
        base.name = "Base";
        base.states = {{"Closed", Clip("Closed", 0.1f, false, {})},
                       {"Open", Clip("Open", 0.3f, false,
                                     {{ClipProperty::PositionY, AnimationCurve::EaseInOut(0, 0, 0.3f, 70)},
                                      {ClipProperty::EulerZ, AnimationCurve::EaseInOut(0, 0, 0.3f, 22)}})}};
        // There is no transition back from Open, so a lid stays up once opened.
        base.transitions = {{"Closed", "Open", {{Chest::IS_OPEN, true}}}};
        // The lid shakes for 0.32 s and then rests at its normal size until 2 s, so the looping
        // clip rattles once every two seconds.
        AnimationCurve rattle{{0, 1}, {0.08f, 1.08f}, {0.16f, 0.97f}, {0.24f, 1.05f}, {0.32f, 1}, {2, 1}};
        AnimatorLayerData idle;
        idle.name = "Idle";
        // No transition leads from Still to Idle, so Idle has to be started by name.
        idle.states = {{"Still", Clip("Still", 0.1f, false, {})},
                       {Chest::IDLE_STATE, Clip(Chest::IDLE_STATE, 2, true,
                                                {{ClipProperty::ScaleX, rattle}, {ClipProperty::ScaleY, rattle}})}};
        // The order gives the layer numbers: idle has to be second to match Chest::IDLE_LAYER,
        // which is 1.
        data.layers = {base, idle};
        return AnimatorController::Create(data);
    }();
    return controller;
}

void BuildChest(Transform& panel, int index, Transform& coinTarget) {
    // Index 1 is the middle chest: indices 0, 1 and 2 give x = -320, 0 and 320. With bodies 240
    // wide, 80 units stay free between neighbours.
    GameObject& root = Placed("Chest", panel, {CHEST_SPACING * static_cast<float>(index - 1), CHEST_Y}, {240, 170});
    // The body takes the taps for the whole chest.
    Image& body = root.AddComponent<Image>();
    body.sprite = Sprite{"UI/Button"};
    body.SetColor(WOOD);
    Picture("Band", root.transform(), {CENTRE, {0, 10}, {240, 24}}, "", GOLD).raycastTarget = false;
    Picture("Lock", root.transform(), {CENTRE, {0, 10}, {44, 56}}, "Pill", GOLD).raycastTarget = false;

    GameObject& lid = Scene::Current().CreateGameObject("Lid", &root.transform());
    // Anchored to the middle of the body's top edge with the pivot at the lid's own bottom, so the
    // lid turns about the point where it meets the body; closed, it overlaps the body by 6 units.
    lid.AddComponent<RectTransform>().Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -6}, {256, 72});
    Image& lidImage = lid.AddComponent<Image>();
    lidImage.sprite = Sprite{"UI/Button"};
    lidImage.SetColor(LID_WOOD);
    lidImage.raycastTarget = false;
    Animator& animator = lid.AddComponent<Animator>();
    animator.SetController(LidController());

    Chest& chest = root.AddComponent<Chest>();
    chest.animator = &animator;
    chest.jitterAnimDelay = JITTER_DELAYS[index];
    chest.prizeContainer = &Area("PrizeContainer", root.transform(), {CENTRE, {0, 120}, {220, 220}});
    GameObject& coin = Area("FlyingCoin", root.transform(), {CENTRE, {}, {150, 150}});
    Image& coinImage = coin.AddComponent<Image>();
    coinImage.sprite = Sprite{"UI/Knob"};
    coinImage.SetColor(GOLD);
    coinImage.raycastTarget = false;
    chest.flyingCoin = &coin.AddComponent<FlyingCoin>();
    chest.flyingCoinTarget = &coinTarget;
}

// A prize display: a badge with "+amount" that pulses gently, also on a
// paused screen.
ObjectTemplate PrizeDisplay(const char* name, const char* sprite, const Color& color) {
    // The builder keeps `sprite` as a bare pointer, so the text must outlive the template; string
    // literals do.
    return {name, [sprite, color](GameObject& root) {
                root.AddComponent<RectTransform>().sizeDelta = {200, 200};
                Image& badge = root.AddComponent<Image>();
                badge.sprite = Sprite{std::string("UI/") + sprite};
                badge.SetColor(color);
                badge.raycastTarget = false;
                PrizeController& prize = root.AddComponent<PrizeController>();
                // Starts empty; SetMessageText fills in the amount once the prize is known.
                prize.message = &Label("Message", root.transform(), {CENTRE, {0, 0}, {200, 90}}, "", 64, WHITE);
                prize.message->raycastTarget = false;
                fx_Trn_Loop& pulse = root.AddComponent<fx_Trn_Loop>();
                // Starts and ends at 0, so the loop joins without a jump; the peak of 0.08 comes
                // half way through each second.
                pulse._cur = AnimationCurve{{0, 0}, {0.5f, 0.08f}, {1, 0}};
                pulse._cur.postWrapMode = WrapMode::Loop;
                pulse._b_scl = true;
                pulse._v_scl_e = {1, 1, 0};
                pulse._b_Pause = true;
            }};
}

}  // namespace

ObjectTemplate ScorePrize() { return PrizeDisplay("ScorePrize", "Knob", GOLD); }
ObjectTemplate StarPrize() { return PrizeDisplay("StarPrize", "Pill", STAR_VIOLET); }

ObjectTemplate Panel() {
    return {
        "ChestsPanel", [](GameObject& root) {
            root.AddComponent<RectTransform>().sizeDelta = {1000, 900};
            Image& background = root.AddComponent<Image>();
            background.sprite = Sprite{"UI/Panel"};
            background.SetColor(PANEL_DARK);
            Label("Title", root.transform(), {TOP_CENTRE, {0, -36}, {900, 90}}, "Open a chest!", 72, GOLD)
                .raycastTarget = false;
            Image& coin = Picture("Coin", root.transform(), {CENTRE, {}, {90, 90}}, "Knob", GOLD);
            coin.raycastTarget = false;
            // The coin covers x from -195 to -105 and the label from -110 to 190, so together they
            // sit about the panel's middle.
            coin.transform().SetLocalPosition({-150, LABEL_Y, 0});
            Text& label = Placed("ScoreAdd", root.transform(), {40, LABEL_Y}, {300, 100}).AddComponent<Text>();
            label.fontSize = 80;
            label.SetColor(WHITE);
            label.raycastTarget = false;
            ChestsPanel& panel = root.AddComponent<ChestsPanel>();
            panel.scoreAddPointText = &label;
            // Under the title, where the eye goes after a tap that opened nothing.
            panel.noKeysText = &Label("NoKeysLeft", root.transform(), {TOP_CENTRE, {0, -134}, {900, 64}},
                                      ChestsPanel::NO_KEYS_LEFT, 56, HINT_RED);
            panel.noKeysText->raycastTarget = false;
            Image& face = Picture("ContinueButton", root.transform(), {BOTTOM_CENTRE, {0, 36}, {440, 120}}, "Button",
                                  CONTINUE_GREEN);
            // The button sits on the picture's own object; InitChestsPanel connects its click to
            // HideChests.
            panel.continueButton = &face.gameObject().AddComponent<Button>();
            Label("Label", face.transform(), {CENTRE, {0, 0}, {440, 120}}, "Continue", 64, WHITE).raycastTarget = false;
            // The chests go directly under the root, where InitChestsPanel looks for them.
            for (int i = 0; i < 3; ++i) BuildChest(root.transform(), i, label.transform());
        }};
}

ChestsController& Controller(Transform& canvas) {
    ChestsController& controller =
        Scene::Current().CreateGameObject("ChestsController").AddComponent<ChestsController>();
    // OnStart builds the panel from these fields, so they have to be set before the controller
    // starts.
    controller.prizes = {{ChestPrizeType::Score, ScorePrize()}, {ChestPrizeType::Star, StarPrize()}};
    controller._chestPanelTemplate = Panel();
    controller._chestPanelCanvasParent = &canvas;
    // Just above the middle, over the level-end menu's board.
    controller._verticalShift = 120;
    return controller;
}

}  // namespace brigade::ChestTemplates
