#pragma once
#include <memory>

namespace brigade {

class AnimatorController;

// The animation controllers of the screens. Each keeps its element at scale
// 0 until its flag is first set, so nothing flashes at level start, and
// plays on the element's own scale: the renderer scales the children with it.
namespace ScreenAnimations {

// Menus: "IsOpen" pops the menu in and, once cleared, shrinks it away.
std::shared_ptr<const AnimatorController> Menu();
// The info banner: "isShow" pops it in and, once cleared, shrinks it away.
std::shared_ptr<const AnimatorController> Banner();
// The ten-seconds warning: "isShow" pops it in, pulses it and lets it go.
std::shared_ptr<const AnimatorController> PassingWarning();
// The five-seconds warning: "isShow" pops it in and keeps it beating.
std::shared_ptr<const AnimatorController> BeatingWarning();

}  // namespace ScreenAnimations
}  // namespace brigade
