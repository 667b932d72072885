#include "ui/RadialBarController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brigade {

namespace {
// Below this many seconds left the bar already reads 0.
constexpr float SHOWS_ZERO_BELOW = 0.4f;
// The number is the health over what sixty frames of the current frame time
// wear off at the leader's water force.
constexpr float FRAMES_COUNTED = 60.0f;
// Keeps an absurd quotient within what the label can print.
constexpr float LARGEST_SHOWN = 1e9f;
}  // namespace

void RadialBarController::SetFireBarEnabled(bool value) {
    radialBarCanvas->gameObject().SetActive(value);
    if (!value) _currentFireMaxHealth = 0;
}

void RadialBarController::UpdateFireBar(float curValue, float /*maxValue*/, float speed) {
    if (_currentFireMaxHealth == 0) _currentFireMaxHealth = curValue;
    if (curValue <= 0) {
        SetFireBarEnabled(false);
        return;
    }
    float wornOff = Time::deltaTime() * speed * FRAMES_COUNTED;
    // Without water force (or a frame time) no time can be told; the number stays.
    if (wornOff > 0) {
        float q = curValue / wornOff;
        int shown = q < SHOWS_ZERO_BELOW ? 0 : static_cast<int>(std::min(std::ceil(q), LARGEST_SHOWN));
        timeText->SetText(fmt::format("{}", shown));
    }
    radialBar->SetFillAmount(curValue / _currentFireMaxHealth);
}

}  // namespace brigade
