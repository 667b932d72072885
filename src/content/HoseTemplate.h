#pragma once
#include "platform/core/ObjectTemplate.h"

namespace brigade {

// The fire hose a follower drags: a dark red ribbon drawn through the
// three markers of the character's "Hose" child.
namespace HoseTemplate {
// The same template, each copy also getting its hose drawn.
ObjectTemplate WithHose(ObjectTemplate character);
}  // namespace HoseTemplate

}  // namespace brigade
