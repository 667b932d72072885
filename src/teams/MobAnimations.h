#pragma once
#include "flow/MobStatesType.h"
#include "platform/core/Component.h"

namespace brigade {

class Animator;

// Turns a character's movement state into its animation flags. Shared by
// the mob and the rival captain.
class MobAnimations : public Component {
public:
    static constexpr const char* IS_IDLE = "isIdle";
    static constexpr const char* IS_RUN = "isRun";
    static constexpr const char* IS_WALK = "isWalk";
    static constexpr const char* IS_FLY = "isFly";

    // Authored.
    Animator* animator = nullptr;

    // "isFly" is never cleared: a pushed character flies until it is removed.
    void ChangeAnimForState(MobStatesType state);
};

}  // namespace brigade
