#pragma once
#include <string>

#include "platform/graphics/Sprite.h"

namespace brigade {

// What a rival captain shows over its head.
struct EnemyNameAndFlag {
    Sprite flagImage;
    std::string name;
};

}  // namespace brigade
