/*
 * Maps each haptic kind to a fixed lower-case name for logs and recorded calls; the strings are
 * literals, so callers never free them.
 */
#include "platform/services/HapticKind.h"

namespace brigade {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return "selection";
        case HapticKind::Success: return "success";
        case HapticKind::Warning: return "warning";
        case HapticKind::Failure: return "failure";
        case HapticKind::LightImpact: return "light impact";
        case HapticKind::MediumImpact: return "medium impact";
        case HapticKind::HeavyImpact: return "heavy impact";
        case HapticKind::RigidImpact: return "rigid impact";
        case HapticKind::SoftImpact: return "soft impact";
    }
    // Reached only by a value that is no enumerator, such as one cast from 9.
    return "unknown";
}

}  // namespace brigade
