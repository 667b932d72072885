/*
 * Computes each easing as a closed formula of t, without keeping state or clamping its input. The
 * Out forms mirror the In forms by working on the time that is left, and the InOut forms join two
 * half-size pieces at t = 0.5.
 */
#include "platform/animation/Easing.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace brigade {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // Both halves give 0.5 at t = 0.5, so the value does not jump where they meet.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4 * u * u * u;
        }
        // The value dips below 0 before rising: at t = 0.5 it is about -0.088, so callers must
        // accept results outside 0..1.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
            }
            // Here u runs from -1 to 0, and the + 2 lifts this half to go from 0.5 to 1.
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
    }
    // Reached only by a value that is no listed Ease, which then acts as linear.
    return t;
}

}  // namespace brigade
