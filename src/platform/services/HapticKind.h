#pragma once

namespace brigade {

// The haptic effects the haptics service offers, in its own numbering.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

const char* HapticKindName(HapticKind kind);

}  // namespace brigade
