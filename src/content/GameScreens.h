#pragma once

namespace brigade {

class Button;
class Canvas;
class LevelsController;
class MenuController;
class Transform;
class UIController;

// The screens of the game scene on one overlay canvas laid out at the
// 1080 x 1920 reference, drawn in this order: the HUD, the floating stick
// (under the object tagged "Joystick", catching touches anywhere) and the
// LevelEnd and GameOver menus over both.
struct GameScreens {
    Canvas* canvas = nullptr;
    UIController* hud = nullptr;
    MenuController* menus = nullptr;
    // Empty rects inside the menus' panels, named "FinishBoardArea", where
    // the finish board goes.
    Transform* levelEndBoardArea = nullptr;
    Transform* gameOverBoardArea = nullptr;
    // In the LevelEnd menu, "OpenChestsButton": opens the chest panel.
    Button* openChestsButton = nullptr;

    // "Next" advances through `levels`, "Retry" restarts the level.
    static GameScreens Build(LevelsController& levels);
};

}  // namespace brigade
