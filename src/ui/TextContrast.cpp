#include "ui/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace brigade {

namespace {
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
// Steps of the search along the mix: 1/64 of the way is finer than one
// 8-bit step of most channels, and the mix only ever goes as far as needed.
constexpr int MIX_STEPS = 64;
}  // namespace

float TextContrast::RelativeLuminance(const Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float TextContrast::Ratio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color TextContrast::Over(const Color& top, const Color& below) { return Color::Lerp(below, top, top.a).WithAlpha(1); }

Color TextContrast::Readable(const Color& color, const Color& backdrop, float ratio) {
    // White reaches further than black on anything darker than mid grey.
    const bool lighten = Ratio(Color::white(), backdrop) >= Ratio(Color::black(), backdrop);
    const Color far = lighten ? Color::white() : Color::black();
    Color start = color;
    // Brighter first: the channels scaled up together until the largest is full.
    const float peak = std::max({color.r, color.g, color.b});
    if (lighten && peak > 0) {
        const Color full(color.r / peak, color.g / peak, color.b / peak, color.a);
        for (int step = 0; step <= MIX_STEPS; ++step) {
            const Color brighter = Color::Lerp(color, full, static_cast<float>(step) / MIX_STEPS);
            if (Ratio(brighter, backdrop) >= ratio) return brighter;
        }
        start = full;
    }
    for (int step = 0; step <= MIX_STEPS; ++step) {
        const Color mixed = Color::Lerp(start, far, static_cast<float>(step) / MIX_STEPS).WithAlpha(color.a);
        if (Ratio(mixed, backdrop) >= ratio) return mixed;
    }
    return far.WithAlpha(color.a);
}

}  // namespace brigade
