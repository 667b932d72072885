/*
 * Links a character's own body into its chain data; null is accepted and clears the link.
 */
#include "teams/ActorDataForChainConnect.h"

#include <cassert>

#include "platform/physics/Rigidbody.h"

namespace brigade {

void ActorDataForChainConnect::SetRigid(Rigidbody* body) {
    assert((!body || &body->gameObject() == &gameObject()) && "the chain data holds its own object's body");
    _rigid = body;
}

}  // namespace brigade
