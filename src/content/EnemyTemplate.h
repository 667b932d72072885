#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

class NamesAndCountry;

// The rival captain as an object: a firefighter painted in its team colour
// when it starts, on a body its navigation agent carries, with its own water
// jet and spray, a water detector, the widgets over its head and a pulsing
// warning sign for a team that outnumbers the player's.
class EnemyTemplate {
public:
    static ObjectTemplate Captain();
    // The six countries' name lists and flags rivals draw from.
    static void AuthorNames(NamesAndCountry& names);
};

}  // namespace brigade
