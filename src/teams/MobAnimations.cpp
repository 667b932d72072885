/*
 * Sets the animator flag that matches a movement state; being pushed by water only adds the flying
 * flag and leaves the other three alone.
 */
#include "teams/MobAnimations.h"

#include "platform/animation/Animator.h"

namespace brigade {

void MobAnimations::ChangeAnimForState(MobStatesType state) {
    if (!animator) return;
    if (state == MobStatesType::WaterPushed) {
        animator->SetBool(IS_FLY, true);
        return;
    }
    animator->SetBool(IS_IDLE, state == MobStatesType::Idle);
    animator->SetBool(IS_RUN, state == MobStatesType::Run);
    animator->SetBool(IS_WALK, state == MobStatesType::Walk);
}

}  // namespace brigade
