#pragma once

namespace brigade {

class PauseMenu;
class Transform;

// The pause on the game's canvas at the 1080 x 1920 reference: the pause
// button over the HUD, in the top-right corner under the counters, clear of
// the live board at the left; and the pause menu (Resume, Restart level,
// Settings) with its settings panel (Sound, Music, Vibration, Back), each on
// a dimmed screen that keeps taps from the stick. All of it goes last on the
// canvas: the stick's touch area covers the whole screen, and only what is
// drawn over it gets its taps first.
namespace PauseScreens {

// The pause button's rect, touch-sized.
inline constexpr float BUTTON_SIZE = 140;
inline constexpr float BUTTON_TOP = -420;

PauseMenu& Build(Transform& canvas);

}  // namespace PauseScreens
}  // namespace brigade
