#pragma once
#include "platform/core/Color.h"

namespace brigade {

// The colours the menus share, so the pause menu and the results read as
// one game. Light text gets a dark outline from the renderer; dark text none.
namespace ScreenColors {
inline const Color WHITE = Color::white();
// The dimmed city under an open menu.
inline const Color SHADE = Color::FromBytes(20, 24, 36, 150);
// The menus' panel is dark like the finish board's rows laid on it.
inline const Color PANEL = Color::FromBytes(30, 36, 54, 245);
// Going on (Next, Resume) is green; starting over (Retry, Restart) orange.
inline const Color GO_GREEN = Color::FromBytes(0, 158, 115);
inline const Color RESTART_ORANGE = Color::FromBytes(230, 120, 0);
}  // namespace ScreenColors

}  // namespace brigade
