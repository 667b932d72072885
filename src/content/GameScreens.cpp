#include "content/GameScreens.h"

#include "content/ScreenAnimations.h"
#include "content/UiBuilder.h"
#include "flow/LevelsController.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EmptyGraphic.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonMulticlickLocker.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardLayout.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"
#include "ui/UIController.h"

namespace brigade {

using namespace UiBuilder;

namespace {

// Light text gets a dark outline from the renderer; dark text none.
const Color WHITE = Color::white();
const Color INK = Color::FromBytes(34, 38, 52);
const Color SHADE = Color::FromBytes(20, 24, 36, 150);
const Color CARD = Color::FromBytes(246, 246, 250, 240);
// The menus' panel is dark like the finish board's rows laid on it.
const Color PANEL = Color::FromBytes(30, 36, 54, 245);
const Color TITLE_GOLD = Color::FromBytes(255, 214, 90);
const Color TITLE_RED = Color::FromBytes(255, 120, 90);
const Color WARNING_YELLOW = Color::FromBytes(240, 228, 66);
const Color WARNING_RED = Color::FromBytes(255, 96, 64);
const Color RESCUE_ORANGE = Color::FromBytes(230, 159, 0);
const Color NEXT_GREEN = Color::FromBytes(0, 158, 115);
const Color RETRY_ORANGE = Color::FromBytes(230, 120, 0);
const Color CHEST_GOLD = Color::FromBytes(214, 168, 30);

Animator& Animated(GameObject& go, std::shared_ptr<const AnimatorController> controller) {
    Animator& animator = go.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    go.transform().SetLocalScale(Vector3::zero());
    return animator;
}

// A counter in the top-right corner: an icon and the number, whose own
// rect is the block that bumps.
Text& Counter(const char* name, Transform& hud, float top, const char* icon) {
    Image& back = Picture(name, hud, {TOP_RIGHT, {-30, top}, {250, 110}}, "Pill", SHADE);
    Picture(std::string(name) + "Icon", back.transform(), {LEFT_MIDDLE, {14, 0}, {86, 86}}, icon, WHITE);
    return Label(std::string(name) + "Number", back.transform(), {RIGHT_MIDDLE, {-16, 0}, {130, 100}}, "0", 76, WHITE);
}

void BuildClock(UIController& hud) {
    Transform& root = hud.transform();
    Image& clock = Picture("Clock", root, {TOP_CENTRE, {0, -30}, {340, 140}}, "Pill", SHADE);
    hud.timerText = &Label("TimerText", clock.transform(), {CENTRE, {0, 0}, {340, 140}}, "0:00", 104, WHITE);

    Text& ten = Label("TenSecondsLeft", root, {TOP_CENTRE, {0, -1150}, {760, 90}}, "10 seconds left!", 64, WARNING_YELLOW);
    hud.tenSecondsLeftAnimController = &Animated(ten.gameObject(), ScreenAnimations::PassingWarning());
    Text& five = Label("FiveSecondsLeft", root, {TOP_CENTRE, {0, -1130}, {600, 190}}, "Hurry!", 160, WARNING_RED);
    hud.fiveSecondsLeftAnimController = &Animated(five.gameObject(), ScreenAnimations::BeatingWarning());
    hud.fiveSecondsLeftText = &five;
}

void BuildCounters(UIController& hud) {
    hud.killsText = &Counter("Kills", hud.transform(), -30, "Skull");
    hud.killsBlockTransform = &hud.killsText->transform();
    hud.fireCompleteText = &Counter("Fires", hud.transform(), -156, "Flame");
    hud.fireCompleteBlockTransform = &hud.fireCompleteText->transform();
}

// Two variants on one card: "<name> defeated!" and "<n> people rescued!",
// the value large on the first line.
void BuildInfoBanner(UIController& hud) {
    Image& banner = Picture("InfoBanner", hud.transform(), {TOP_CENTRE, {0, -500}, {900, 200}}, "Banner", CARD);
    hud.infoBannerAnimController = &Animated(banner.gameObject(), ScreenAnimations::Banner());
    Transform& card = banner.transform();

    GameObject& kill = Fill("KillEnemyBlock", card);
    hud.killEnemyBlock = &kill;
    hud.killEnemyInInfoBlockNameText = &Label("KillEnemyName", kill.transform(), {TOP_CENTRE, {0, -14}, {860, 96}}, "", 80, INK);
    Label("Defeated", kill.transform(), {BOTTOM_CENTRE, {0, 16}, {860, 70}}, "defeated!", 56, INK);

    GameObject& fire = Fill("FireBlock", card);
    hud.fireBlock = &fire;
    hud.fireCountInInfoBlock = &Label("FireCount", fire.transform(), {TOP_CENTRE, {0, -14}, {860, 96}}, "", 84, RESCUE_ORANGE);
    Label("Rescued", fire.transform(), {BOTTOM_CENTRE, {0, 16}, {860, 70}}, "people rescued!", 56, INK);
}

// A hand swinging along a two-headed arc over "Drag to run".
void BuildTutorialPanel(UIController& hud) {
    GameObject& panel = Area("TutorialPanel", hud.transform(), {BOTTOM_CENTRE, {0, 250}, {820, 500}});
    hud.tutorialPanel = &panel;
    Picture("Arrow", panel.transform(), {TOP_CENTRE, {0, -10}, {680, 340}}, "CurvedArrow", WHITE.WithAlpha(0.9f));
    Image& hand = Picture("Hand", panel.transform(), {CENTRE, {0, 40}, {190, 190}}, "Hand", WHITE);
    Animation& swing = hand.gameObject().AddComponent<Animation>();
    AnimationCurve sway{{0, -210}, {1.2f, 210}, {2.4f, -210}};
    swing.clip = AnimationClip{"Swing", 2.4f, true, {{ClipProperty::PositionX, sway}}};
    Label("TutorialText", panel.transform(), {BOTTOM_CENTRE, {0, 20}, {820, 110}}, "Drag to run", 84, WHITE);
}

// Bands from the top: the clock in the centre with the counters at its
// right, the live board at the left under them, the info banner over the
// way ahead of the leader, who runs in the middle of the view, the
// countdown warnings behind the leader, and the tutorial at the bottom.
UIController& BuildHud(Transform& canvas) {
    UIController& hud = Fill("HUD", canvas).AddComponent<UIController>();
    BuildClock(hud);
    BuildCounters(hud);
    BuildInfoBanner(hud);
    BuildTutorialPanel(hud);
    return hud;
}

// The touch area is the whole screen, so the stick appears wherever the
// finger goes down; menus drawn over it take their own touches first.
void BuildJoystick(Transform& canvas) {
    GameObject& area = Fill("Joystick", canvas);
    area.SetTag("Joystick");
    area.AddComponent<EmptyGraphic>();
    FloatingJoystick& stick = area.AddComponent<FloatingJoystick>();
    Image& ring = Picture("Background", area.transform(), {CENTRE, {0, 0}, {300, 300}}, "Ring", WHITE.WithAlpha(0.55f));
    Image& knob = Picture("Handle", ring.transform(), {CENTRE, {0, 0}, {140, 140}}, "Knob", WHITE.WithAlpha(0.8f));
    stick.background = ring.rectTransform();
    stick.handle = knob.rectTransform();
}

Button& MenuButton(const char* name, Transform& panel, const Place& place, const char* label, const Color& color) {
    Image& face = Picture(name, panel, place, "Button", color);
    Button& button = face.gameObject().AddComponent<Button>();
    Label("Label", face.transform(), {CENTRE, {0, 0}, place.size}, label, 72, WHITE);
    return button;
}

struct MenuShell {
    Menu* menu;
    Transform* panel;
    Transform* boardArea;
};

// A dimmed screen under a card with the title and the finish board's area.
// The dim is far larger than any screen, so it covers the view while the
// menu pops in and keeps touches from reaching the stick.
MenuShell BuildMenuShell(const char* name, MenuTypes type, Transform& menus, const char* title, const Color& titleColor) {
    GameObject& root = Fill(name, menus);
    Animated(root, ScreenAnimations::Menu());
    Menu& menu = root.AddComponent<Menu>();
    menu.menuType = type;
    Picture("Dim", root.transform(), {CENTRE, {0, 0}, {4000, 4000}}, "", Color::FromBytes(0, 0, 0, 150));
    Image& panel = Picture("Panel", root.transform(), {CENTRE, {0, 40}, {920, 1300}}, "Panel", PANEL);
    Label("Title", panel.transform(), {TOP_CENTRE, {0, -50}, {860, 130}}, title, 92, titleColor);
    GameObject& area = Area("FinishBoardArea", panel.transform(), {TOP_CENTRE, {0, -200}, {860, 720}});
    return {&menu, &panel.transform(), &area.transform()};
}

}  // namespace

GameScreens GameScreens::Build(LevelsController& levels) {
    GameScreens screens;
    GameObject& canvasObject = Scene::Current().CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    screens.canvas = &canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.transform();

    screens.hud = &BuildHud(canvas);
    // The live board takes the top-left corner under the clock's band.
    LeaderboardLayout::BuildLive(canvas).GetComponent<RectTransform>()->anchoredPosition = {24, -190};
    BuildJoystick(canvas);

    GameObject& menusObject = Fill("Menus", canvas);
    MenuShell levelEnd = BuildMenuShell("LevelEnd", MenuTypes::LevelEnd, menusObject.transform(), "Level complete!",
                                        TITLE_GOLD);
    Button& next = MenuButton("NextButton", *levelEnd.panel, {BOTTOM_CENTRE, {0, 60}, {600, 150}}, "Next", NEXT_GREEN);
    next.onClick.AddListener(&levels, &LevelsController::LoadNextLevel);
    // One press only: a second one in the same frame would skip a level.
    next.gameObject().AddComponent<ButtonMulticlickLocker>();
    screens.openChestsButton =
        &MenuButton("OpenChestsButton", *levelEnd.panel, {BOTTOM_CENTRE, {0, 232}, {520, 130}}, "Open chests", CHEST_GOLD);

    MenuShell gameOver = BuildMenuShell("GameOver", MenuTypes::GameOver, menusObject.transform(), "Game over", TITLE_RED);
    Button& retry = MenuButton("RetryButton", *gameOver.panel, {BOTTOM_CENTRE, {0, 60}, {600, 150}}, "Retry", RETRY_ORANGE);
    retry.onClick.AddListener(&levels, &LevelsController::RestartLevel);
    retry.gameObject().AddComponent<ButtonMulticlickLocker>();

    // One table for the level: the board of the menu most often reached.
    // Its controller sits on the menus' root, active from the level's start,
    // to collect the teams' results while the menus are hidden.
    LeaderboardLayout::BuildFinish(menusObject, *levelEnd.boardArea);

    // Created after its menus, as the controller registers them when it is created.
    screens.menus = &menusObject.AddComponent<MenuController>();
    screens.menus->Menus = {levelEnd.menu, gameOver.menu};
    screens.levelEndBoardArea = levelEnd.boardArea;
    screens.gameOverBoardArea = gameOver.boardArea;
    return screens;
}

}  // namespace brigade
