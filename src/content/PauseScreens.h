#pragma once

namespace brigade {

class PauseMenu;
class Transform;

// The pause on the game's canvas at the 1080 x 1920 reference: the pause
// button on the HUD, in the top-right corner under the counters, clear of
// the live board at the left; and the pause menu (Resume, Restart level,
// Settings) with its settings panel (Sound, Music, Vibration, Back) over
// everything, each on a dimmed screen that keeps taps from the stick.
namespace PauseScreens {

// The pause button's rect, touch-sized.
inline constexpr float BUTTON_SIZE = 140;
inline constexpr float BUTTON_TOP = -420;

// `hud` takes the button; the menu goes last on `canvas`, over the rest.
PauseMenu& Build(Transform& canvas, Transform& hud);

}  // namespace PauseScreens
}  // namespace brigade
