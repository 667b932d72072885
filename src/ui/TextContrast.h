#pragma once
#include "platform/core/Color.h"

namespace brigade {

// How well a text colour reads on what lies behind it, in the measure of
// the web's accessibility guidelines: the contrast ratio of two relative
// luminances, from 1 (the same) to 21 (black on white). Team colours are
// strong but some are dark, and the HUD lays them on dark translucent rows:
// `Readable` keeps the team's hue and moves it towards white (or black, on
// a light backdrop) just far enough to reach the ratio asked for. Towards
// white it first brightens the colour as it is, keeping its saturation, and
// only then mixes in white: two dark teams stay two colours rather than two
// pastels alike.
class TextContrast {
public:
    // Body text needs 4.5:1 to be read comfortably.
    static constexpr float READABLE_RATIO = 4.5f;

    // Luminance of the colour as shown, 0 (black) to 1 (white); alpha is ignored.
    static float RelativeLuminance(const Color& color);
    static float Ratio(const Color& a, const Color& b);
    // `top` laid over an opaque `below` with top's alpha: what the eye gets.
    static Color Over(const Color& top, const Color& below);
    // The colour itself when it already reads on `backdrop`, otherwise the
    // least change that does: on a dark backdrop brighter, then mixed with
    // white; on a light one darker. Alpha is kept.
    static Color Readable(const Color& color, const Color& backdrop, float ratio = READABLE_RATIO);
};

}  // namespace brigade
