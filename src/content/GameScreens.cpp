#include "content/GameScreens.h"

#include "chests/Wallet.h"
#include "content/ScreenAnimations.h"
#include "content/ScreenColors.h"
#include "content/UiBuilder.h"
#include "flow/LevelsController.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EmptyGraphic.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonMulticlickLocker.h"
#include "ui/HudFader.h"
#include "ui/KeyCounter.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardLayout.h"
#include "ui/LevelNumberLabel.h"
#include "ui/LevelResults.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"
#include "ui/OpenChestsButton.h"
#include "ui/UIController.h"

namespace brigade {

using namespace UiBuilder;

namespace {

using namespace ScreenColors;

const Color INK = Color::FromBytes(34, 38, 52);
const Color CARD = Color::FromBytes(246, 246, 250, 240);
const Color TITLE_GOLD = Color::FromBytes(255, 214, 90);
const Color TITLE_RED = Color::FromBytes(255, 120, 90);
const Color WARNING_YELLOW = Color::FromBytes(240, 228, 66);
const Color WARNING_RED = Color::FromBytes(255, 96, 64);
const Color RESCUE_ORANGE = Color::FromBytes(230, 159, 0);
const Color CHEST_GOLD = Color::FromBytes(214, 168, 30);
const Color CAPTION_GREY = Color::FromBytes(200, 206, 222);
// The wallet's coin and star in the chest prizes' colours (the star lighter, for the dark pill).
const Color COIN_GOLD = Color::FromBytes(255, 200, 40);
const Color STAR_VIOLET = Color::FromBytes(165, 120, 245);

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

    Text& ten =
        Label("TenSecondsLeft", root, {TOP_CENTRE, {0, -1150}, {760, 90}}, "10 seconds left!", 64, WARNING_YELLOW);
    hud.tenSecondsLeftAnimController = &Animated(ten.gameObject(), ScreenAnimations::PassingWarning());
    Text& five = Label("FiveSecondsLeft", root, {TOP_CENTRE, {0, -1130}, {600, 190}}, "Hurry!", 160, WARNING_RED);
    hud.fiveSecondsLeftAnimController = &Animated(five.gameObject(), ScreenAnimations::BeatingWarning());
    hud.fiveSecondsLeftText = &five;

    // In the gap between the live board and the counters, so it hides
    // neither while it shows.
    Image& pill = Picture("LevelNumber", root, {TOP_CENTRE, {110, -184}, {260, 76}}, "Pill", SHADE);
    LevelNumberLabel& level = pill.gameObject().AddComponent<LevelNumberLabel>();
    level.group = &pill.gameObject().AddComponent<CanvasGroup>();
    level.text = &Label("LevelNumberText", pill.transform(), {CENTRE, {0, 0}, {260, 76}}, "", 48, WHITE);
}

void BuildCounters(UIController& hud) {
    hud.killsText = &Counter("Kills", hud.transform(), -30, "Skull");
    hud.killsBlockTransform = &hud.killsText->transform();
    hud.fireCompleteText = &Counter("Fires", hud.transform(), -156, "Flame");
    hud.fireCompleteBlockTransform = &hud.fireCompleteText->transform();
    Text& keys = Counter("Keys", hud.transform(), -282, "Key");
    KeyCounter& keyCounter = keys.gameObject().AddComponent<KeyCounter>();
    keyCounter.countText = &keys;
    keyCounter.block = &keys.transform();
}

// Two variants on one card: "<name> defeated!" and "<n> people rescued!",
// the value large on the first line.
void BuildInfoBanner(UIController& hud) {
    Image& banner = Picture("InfoBanner", hud.transform(), {TOP_CENTRE, {0, -500}, {900, 200}}, "Banner", CARD);
    hud.infoBannerAnimController = &Animated(banner.gameObject(), ScreenAnimations::Banner());
    hud.infoBannerColor = CARD;
    Transform& card = banner.transform();

    GameObject& kill = Fill("KillEnemyBlock", card);
    hud.killEnemyBlock = &kill;
    hud.killEnemyInInfoBlockNameText =
        &Label("KillEnemyName", kill.transform(), {TOP_CENTRE, {0, -14}, {860, 96}}, "", 80, INK);
    Label("Defeated", kill.transform(), {BOTTOM_CENTRE, {0, 16}, {860, 70}}, "defeated!", 56, INK);

    GameObject& fire = Fill("FireBlock", card);
    hud.fireBlock = &fire;
    hud.fireCountInInfoBlock =
        &Label("FireCount", fire.transform(), {TOP_CENTRE, {0, -14}, {860, 96}}, "", 84, RESCUE_ORANGE);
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
    Text* title;
};

// A dimmed screen under a card with the title and the finish board's area.
// The dim is far larger than any screen, so it covers the view while the
// menu pops in and keeps touches from reaching the stick.
MenuShell BuildMenuShell(const char* name, MenuTypes type, Transform& menus, const char* title, const Color& titleColor,
                         float boardTop) {
    GameObject& root = Fill(name, menus);
    Animated(root, ScreenAnimations::Menu());
    Menu& menu = root.AddComponent<Menu>();
    menu.menuType = type;
    Picture("Dim", root.transform(), {CENTRE, {0, 0}, {4000, 4000}}, "", Color::FromBytes(0, 0, 0, 150));
    Image& panel = Picture("Panel", root.transform(), {CENTRE, {0, 40}, {920, 1300}}, "Panel", PANEL);
    Text& heading = Label("Title", panel.transform(), {TOP_CENTRE, {0, -40}, {860, 120}}, title, 92, titleColor);
    GameObject& area = Area("FinishBoardArea", panel.transform(), {TOP_CENTRE, {0, boardTop}, {860, 600}});
    return {&menu, &panel.transform(), &area.transform(), &heading};
}

// A line of the results under a menu's title.
Text& ResultLine(const char* name, Transform& panel, float top, int fontSize, const Color& color) {
    return Label(name, panel, {TOP_CENTRE, {0, top}, {860, static_cast<float>(fontSize) + 16}}, "", fontSize, color);
}

// "Level 3" and "Best: 412" side by side.
LevelResults::MenuLines LevelAndBest(Transform& panel, float top, Text* score) {
    LevelResults::MenuLines lines;
    lines.score = score;
    lines.level = &Label("LevelCaption", panel, {TOP_CENTRE, {-215, top}, {420, 60}}, "", 44, CAPTION_GREY);
    lines.best = &Label("BestCaption", panel, {TOP_CENTRE, {215, top}, {420, 60}}, "", 44, CAPTION_GREY);
    return lines;
}

// Coins and stars in a pill at the top of the screen, clear of the panel
// so the chest panel opened over the menu leaves it in view while it pays.
Wallet& BuildWallet(Transform& menu) {
    Image& back = Picture("Wallet", menu, {TOP_CENTRE, {0, -60}, {600, 120}}, "Pill", SHADE);
    Wallet& wallet = back.gameObject().AddComponent<Wallet>();
    Transform& pill = back.transform();
    Picture("CoinIcon", pill, {LEFT_MIDDLE, {24, 0}, {84, 84}}, "Knob", COIN_GOLD);
    wallet.coinsText = &Label("Coins", pill, {LEFT_MIDDLE, {116, 0}, {190, 100}}, "0", 64, WHITE);
    wallet.coinsText->alignment = TextAlignment::MiddleLeft;
    Picture("StarIcon", pill, {LEFT_MIDDLE, {316, 0}, {84, 84}}, "Star", STAR_VIOLET);
    wallet.starsText = &Label("Stars", pill, {LEFT_MIDDLE, {408, 0}, {170, 100}}, "0", 64, WHITE);
    wallet.starsText->alignment = TextAlignment::MiddleLeft;
    return wallet;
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
    LeaderboardController& liveBoard = LeaderboardLayout::BuildLive(canvas);
    liveBoard.GetComponent<RectTransform>()->anchoredPosition = {24, -190};
    HudFader& fader = screens.hud->gameObject().AddComponent<HudFader>();
    fader.groups = {&screens.hud->gameObject().AddComponent<CanvasGroup>(),
                    &liveBoard.gameObject().AddComponent<CanvasGroup>()};
    BuildJoystick(canvas);

    GameObject& menusObject = Fill("Menus", canvas);
    // Level end, from the top: the title by place, the score, the level and
    // the best, the board, the chests and Next; the wallet over the panel.
    MenuShell levelEnd =
        BuildMenuShell("LevelEnd", MenuTypes::LevelEnd, menusObject.transform(), "Level complete!", TITLE_GOLD, -310);
    Button& next = MenuButton("NextButton", *levelEnd.panel, {BOTTOM_CENTRE, {0, 60}, {600, 150}}, "Next", GO_GREEN);
    next.onClick.AddListener(&levels, &LevelsController::LoadNextLevel);
    // One press only: a second one in the same frame would skip a level.
    next.gameObject().AddComponent<ButtonMulticlickLocker>();
    screens.openChestsButton = &MenuButton("OpenChestsButton", *levelEnd.panel, {BOTTOM_CENTRE, {0, 232}, {560, 130}},
                                           "Open chests", CHEST_GOLD);
    OpenChestsButton& chestsButton = screens.openChestsButton->gameObject().AddComponent<OpenChestsButton>();
    chestsButton.label = chestsButton.gameObject().GetComponentInChildren<Text>();
    // Shown once the level's keys are known to be at least one.
    chestsButton.gameObject().SetActive(false);
    screens.openChests = &chestsButton;
    screens.wallet = &BuildWallet(levelEnd.menu->transform());

    // Game over, from the top: the title, who knocked the leader out, the
    // score, kills and fires, the level and the best, the board and Retry.
    MenuShell gameOver =
        BuildMenuShell("GameOver", MenuTypes::GameOver, menusObject.transform(), "Game over", TITLE_RED, -420);
    Button& retry =
        MenuButton("RetryButton", *gameOver.panel, {BOTTOM_CENTRE, {0, 60}, {600, 150}}, "Retry", RESTART_ORANGE);
    retry.onClick.AddListener(&levels, &LevelsController::RestartLevel);
    retry.gameObject().AddComponent<ButtonMulticlickLocker>();

    // One table for the level: the board of the menu most often reached.
    // Its controller sits on the menus' root, active from the level's start,
    // to collect the teams' results while the menus are hidden.
    // The board's rows hang from one rect that moves to the game-over
    // menu's area when that menu is the one shown.
    GameObject& board = Fill("FinishBoard", *levelEnd.boardArea);
    LeaderboardLayout::BuildFinish(menusObject, board.transform());
    // After the board: on the level's end the table is filled first.
    LevelResults& results = menusObject.AddComponent<LevelResults>();
    results.placeTitle = levelEnd.title;
    results.winColor = TITLE_GOLD;
    results.panelColor = PANEL;
    results.placeColor = WHITE;
    results.bestColor = CAPTION_GREY;
    results.newBestColor = TITLE_GOLD;
    results.levelEnd = LevelAndBest(*levelEnd.panel, -236, &ResultLine("Score", *levelEnd.panel, -160, 56, WHITE));
    results.knockedOutBy = &ResultLine("KnockedOutBy", *gameOver.panel, -160, 52, WHITE);
    Text& goScore = ResultLine("Score", *gameOver.panel, -232, 52, WHITE);
    results.kills = &Label("Kills", *gameOver.panel, {TOP_CENTRE, {-215, -298}, {420, 60}}, "", 44, WHITE);
    results.fires = &Label("Fires", *gameOver.panel, {TOP_CENTRE, {215, -298}, {420, 60}}, "", 44, WHITE);
    results.gameOver = LevelAndBest(*gameOver.panel, -356, &goScore);
    results.finishBoard = &board.transform();
    results.levelEndBoardArea = levelEnd.boardArea;
    results.gameOverBoardArea = gameOver.boardArea;

    // Created after its menus, as the controller registers them when it is created.
    screens.menus = &menusObject.AddComponent<MenuController>();
    screens.menus->Menus = {levelEnd.menu, gameOver.menu};
    screens.levelEndBoardArea = levelEnd.boardArea;
    screens.gameOverBoardArea = gameOver.boardArea;
    return screens;
}

}  // namespace brigade
