/*
 * Runs the menu controller over small menus with real animators and checks its open chain, each
 * menu's IsOpen flag and when the menus' child objects are switched off. Build makes the menus,
 * then their controller, and runs one frame so that a start menu is already open when the test
 * begins. Showing a menu extends the chain or cuts it back, and closing returns to the entry
 * before. Hiding clears the flag at once, but the objects go only after a delay, so those tests
 * step frames. The button locker is tested separately at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "ui/ButtonMulticlickLocker.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"

namespace brigade::test {
namespace {

using ::testing::ElementsAre;

// Sets how long a menu hidden from its open state keeps its objects.
constexpr float OPEN_STATE_SECONDS = 0.5f;

// Closed by default; "Open" plays while "IsOpen" is set.
std::shared_ptr<const AnimatorController> MenuAnimation() {
    AnimatorControllerData data;
    data.name = "Menu";
    data.parameters = {{Menu::IS_OPEN, false}};
    AnimatorLayerData layer;
    // The two lengths differ, so the timing tests can tell which state's length was used for the
    // delay.
    layer.states = {{"Closed", AnimationClip{"Closed", 0.25f}}, {"Open", AnimationClip{"Open", OPEN_STATE_SECONDS}}};
    layer.transitions = {{"Closed", "Open", {{Menu::IS_OPEN, true}}}, {"Open", "Closed", {{Menu::IS_OPEN, false}}}};
    data.layers = {layer};
    return AnimatorController::Create(data);
}

class MenuControllerTest : public ::testing::Test {
protected:
    // The two children are the objects a menu switches on and off. The helpers below reach them by
    // index, so they must stay the first two.
    Menu& AddMenu(MenuTypes type) {
        GameObject& root = scene.CreateGameObject("Menu" + std::to_string(static_cast<int>(type)));
        root.AddComponent<Animator>().SetController(MenuAnimation());
        scene.CreateGameObject("Panel", &root.transform());
        scene.CreateGameObject("Title", &root.transform());
        Menu& menu = root.AddComponent<Menu>();
        menu.menuType = type;
        return menu;
    }
    // Menus first, as the scene authors them, then their controller.
    MenuController& Build(MenuTypes startMenu, std::initializer_list<MenuTypes> types) {
        scene.BeginBuild();
        std::vector<Ref<Menu>> menus;
        for (MenuTypes t : types) menus.emplace_back(AddMenu(t));
        MenuController& controller = scene.CreateGameObject("Menus").AddComponent<MenuController>();
        // The list and the start menu are set before the build ends, so they are in place when the
        // controller starts.
        controller.Menus = menus;
        controller.startMenu = startMenu;
        scene.EndBuild();
        // Lets the controller's start-up finish without any time passing, so delays measured by a
        // test begin at zero.
        engine.Frame(0.0f);
        return controller;
    }
    Menu& MenuOf(MenuController& c, MenuTypes t) { return *c.MenusAssoctiations.at(t); }
    static bool IsOpen(Menu& m) { return m.GetComponent<Animator>()->GetBool(Menu::IS_OPEN); }
    static bool ObjectsActive(Menu& m) {
        return m.gameObject().child(0).activeSelf() && m.gameObject().child(1).activeSelf();
    }
    // Not the opposite of ObjectsActive: with one child on and one off, both return false, so a
    // half-switched menu fails either check.
    static bool ObjectsInactive(Menu& m) {
        return !m.gameObject().child(0).activeSelf() && !m.gameObject().child(1).activeSelf();
    }
    // Whole frames of 0.02 s, with a margin against rounding: Run(0.2f) is 10 frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Frame(0.02f);
    }

    // The instance and the time scale are static and outlive the engine, so a test that stopped
    // time would otherwise stop it for the following ones.
    void TearDown() override {
        MenuController::instance = nullptr;
        Time::SetTimeScale(1);
    }

    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(MenuControllerTest, ChainGrowsAndCloseMenuStepsBack) {
    MenuController& c = Build(MenuTypes::LevelChoice, {MenuTypes::LevelChoice, MenuTypes::Game});
    EXPECT_THAT(c.MenuOpenChain(), ElementsAre(MenuTypes::LevelChoice));
    c.ShowMenu(MenuTypes::Game);
    EXPECT_THAT(c.MenuOpenChain(), ElementsAre(MenuTypes::LevelChoice, MenuTypes::Game));
    EXPECT_TRUE(IsOpen(MenuOf(c, MenuTypes::Game)));
    EXPECT_FALSE(IsOpen(MenuOf(c, MenuTypes::LevelChoice)));

    // Drops the last entry of the chain and opens the one before it.
    c.CloseMenu();
    EXPECT_THAT(c.MenuOpenChain(), ElementsAre(MenuTypes::LevelChoice));
    EXPECT_TRUE(IsOpen(MenuOf(c, MenuTypes::LevelChoice)));
    EXPECT_FALSE(IsOpen(MenuOf(c, MenuTypes::Game)));
    EXPECT_EQ(c.currentMenu.get(), &MenuOf(c, MenuTypes::LevelChoice));

    c.CloseMenu();  // one entry: nothing to go back to
    EXPECT_THAT(c.MenuOpenChain(), ElementsAre(MenuTypes::LevelChoice));
    EXPECT_TRUE(IsOpen(MenuOf(c, MenuTypes::LevelChoice)));
}

TEST_F(MenuControllerTest, ShowingAMenuEarlierInTheChainCutsTheChainBackToIt) {
    MenuController& c = Build(MenuTypes::LevelChoice, {MenuTypes::LevelChoice, MenuTypes::Game, MenuTypes::GameOver});
    c.ShowMenu(MenuTypes::Game);
    c.ShowMenu(MenuTypes::GameOver);
    // Game is already second in the chain, so GameOver is cut off and Game is not added again.
    // Closing then leads to LevelChoice, not back to GameOver.
    c.ShowMenu(MenuTypes::Game);
    EXPECT_THAT(c.MenuOpenChain(), ElementsAre(MenuTypes::LevelChoice, MenuTypes::Game));
    c.CloseMenu();
    EXPECT_EQ(c.currentMenu.get(), &MenuOf(c, MenuTypes::LevelChoice));
}

TEST_F(MenuControllerTest, ShowingTheCurrentMenuShowsAndHidesItInOneCall) {
    MenuController& c = Build(MenuTypes::LevelChoice, {MenuTypes::LevelChoice, MenuTypes::Game});
    c.ShowMenu(MenuTypes::Game);
    // Game is both the menu being shown and the one being left. It ends up hidden, yet keeps its
    // single place at the end of the chain.
    c.ShowMenu(MenuTypes::Game);
    EXPECT_FALSE(IsOpen(MenuOf(c, MenuTypes::Game)));
    EXPECT_THAT(c.MenuOpenChain(), ElementsAre(MenuTypes::LevelChoice, MenuTypes::Game));
}

TEST_F(MenuControllerTest, WithoutStartMenuAllMenusKeepTheirObjectsAndNothingIsShown) {
    MenuController& c = Build(MenuTypes::None, {MenuTypes::GameOver, MenuTypes::LevelEnd});
    EXPECT_TRUE(c.MenuOpenChain().empty());
    EXPECT_EQ(c.currentMenu.get(), nullptr);
    // Menus that were never shown or hidden keep their objects on: only a hide switches them off.
    for (MenuTypes t : {MenuTypes::GameOver, MenuTypes::LevelEnd}) {
        EXPECT_TRUE(ObjectsActive(MenuOf(c, t)));
        EXPECT_FALSE(IsOpen(MenuOf(c, t)));
    }
}

TEST_F(MenuControllerTest, HiddenMenuSwitchesItsObjectsOffAfterTheCurrentStateLength) {
    MenuController& c = Build(MenuTypes::GameOver, {MenuTypes::GameOver, MenuTypes::LevelEnd});
    Menu& gameOver = MenuOf(c, MenuTypes::GameOver);
    engine.Frame(0.02f);  // the animator enters "Open"
    c.ShowMenu(MenuTypes::LevelEnd);
    // This is 0.46 s, just short of the open state's 0.5 s. The 0.06 s that follow bring the total
    // to 0.52 s and past it.
    Run(OPEN_STATE_SECONDS - 0.04f);
    EXPECT_TRUE(ObjectsActive(gameOver));
    Run(0.06f);
    EXPECT_TRUE(ObjectsInactive(gameOver));
    EXPECT_TRUE(ObjectsActive(MenuOf(c, MenuTypes::LevelEnd)));
}

TEST_F(MenuControllerTest, MenuShownAgainBeforeItsPendingDeactivationLosesItsObjectsWhileOpen) {
    MenuController& c = Build(MenuTypes::GameOver, {MenuTypes::GameOver, MenuTypes::LevelEnd});
    Menu& gameOver = MenuOf(c, MenuTypes::GameOver);
    engine.Frame(0.02f);
    c.ShowMenu(MenuTypes::LevelEnd);
    // About 0.3 s of the pending switch-off remain. Showing the menu again does not cancel it, so
    // it falls due during the longer run below.
    Run(0.2f);
    c.ShowMenu(MenuTypes::GameOver);
    EXPECT_TRUE(ObjectsActive(gameOver));
    Run(OPEN_STATE_SECONDS);
    EXPECT_TRUE(IsOpen(gameOver));
    EXPECT_TRUE(ObjectsInactive(gameOver));
}

TEST_F(MenuControllerTest, DelayedShowWaitsScaledTimeAndAtLeastOneRoutinePass) {
    MenuController& c = Build(MenuTypes::None, {MenuTypes::GameOver, MenuTypes::LevelEnd});
    // Even a delay of zero opens nothing within the call itself. The menu appears in the next
    // frame.
    c.ShowMenuWithDelay(MenuTypes::LevelEnd, 0);
    EXPECT_EQ(c.currentMenu.get(), nullptr);
    engine.Frame(0.0f);
    EXPECT_TRUE(IsOpen(MenuOf(c, MenuTypes::LevelEnd)));

    c.ShowMenuWithDelay(MenuTypes::GameOver, 1.5f);
    // With the time scale at 0 these 3 s of frames add nothing to the wait, although it is only
    // 1.5 s long.
    Time::SetTimeScale(0);
    Run(3.0f);
    EXPECT_FALSE(IsOpen(MenuOf(c, MenuTypes::GameOver)));
    Time::SetTimeScale(1);
    // The wait now stands at 1.44 s of 1.5 s, and the next 0.1 s takes it past the end.
    Run(1.44f);
    EXPECT_FALSE(IsOpen(MenuOf(c, MenuTypes::GameOver)));
    Run(0.1f);
    EXPECT_TRUE(IsOpen(MenuOf(c, MenuTypes::GameOver)));
    EXPECT_FALSE(IsOpen(MenuOf(c, MenuTypes::LevelEnd)));
}

TEST_F(MenuControllerTest, DuplicateAndUnknownTypesAreReportedAndChangeNothing) {
    MenuController& c = Build(MenuTypes::None, {MenuTypes::GameOver, MenuTypes::GameOver, MenuTypes::LevelEnd});
    // Three menus were given but two share a type, so only one of that pair is registered, and the
    // menu listed after them still gets in.
    EXPECT_EQ(c.MenusAssoctiations.size(), 2u);
    EXPECT_TRUE(c.MenusAssoctiations.contains(MenuTypes::LevelEnd));
    // No menu of this type was built, so neither the current menu nor the chain may change.
    c.ShowMenu(MenuTypes::LevelChoice);
    EXPECT_EQ(c.currentMenu.get(), nullptr);
    EXPECT_TRUE(c.MenuOpenChain().empty());
}

TEST(ButtonMulticlickLockerTest, FirstPressLocksUntilTheObjectIsEnabledAgain) {
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Next");
    Button& button = go.AddComponent<Button>();
    int presses = 0;
    button.onClick.AddListener([&] { ++presses; });
    go.AddComponent<ButtonMulticlickLocker>();
    EXPECT_TRUE(button.Press());
    // The locked press is refused and does not reach the listener, which is why the count stays at
    // 1.
    EXPECT_FALSE(button.Press());
    EXPECT_EQ(presses, 1);
    // Switching the object off and on enables the locker again, and that is what releases the
    // button.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace brigade::test
