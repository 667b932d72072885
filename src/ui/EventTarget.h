#pragma once
#include "platform/ui/EmptyGraphic.h"

namespace brigade {

// An invisible touch area inside a menu: it draws nothing but catches taps
// over its rect like any other graphic.
class EventTarget : public EmptyGraphic {};

}  // namespace brigade
