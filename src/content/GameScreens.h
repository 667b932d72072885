#pragma once

namespace brigade {

class Button;
class Canvas;
class LevelsController;
class MenuController;
class OpenChestsButton;
class Transform;
class UIController;
class Wallet;

// The screens of the game scene on one overlay canvas laid out at the
// 1080 x 1920 reference, drawn in this order: the HUD with the live board,
// the floating stick (under the object tagged "Joystick", catching touches
// anywhere) and the LevelEnd and GameOver menus over both. The finish
// board's rows fill the LevelEnd menu's board area.
struct GameScreens {
    Canvas* canvas = nullptr;
    UIController* hud = nullptr;
    MenuController* menus = nullptr;
    // Rects inside the menus' panels, both named "FinishBoardArea", for the
    // finish board.
    Transform* levelEndBoardArea = nullptr;
    Transform* gameOverBoardArea = nullptr;
    // In the LevelEnd menu, "OpenChestsButton": opens the chest panel.
    Button* openChestsButton = nullptr;
    // On that button: its key count and whether it shows.
    OpenChestsButton* openChests = nullptr;
    // Over the LevelEnd menu's panel: the coins and stars the chests paid.
    Wallet* wallet = nullptr;

    // "Next" advances through `levels`, "Retry" restarts the level.
    static GameScreens Build(LevelsController& levels);
};

}  // namespace brigade
