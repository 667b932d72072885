/*
 * Measures how different two colours look. ToLab turns a gamma-encoded colour into Lab by way of
 * linear light and XYZ, and DeltaE2000 weighs the differences in lightness, chroma and hue between
 * two such values into one number, 0 for equal colours.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Color.h"

namespace brigade::test {

// CIELAB under the D65 white, and the CIEDE2000 colour difference between
// two such colours (Sharma, Wu and Dalal's formulation): about 1 is the
// smallest difference an eye can tell, 20 and more reads as another colour.
struct Lab {
    double L, a, b;
};

inline Lab ToLab(const Color& c) {
    // Undoes the sRGB curve for a channel from 0 to 1. Negative input takes the straight branch,
    // so pow never sees a negative base.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // Dividing by the white point makes white come out as 1 on each axis, which gives L 100 and a
    // and b of about 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double e = 6.0 / 29.0;
        // The line and the cube root meet at 6/29, so there is no jump. Black gives 4/29, hence L
        // = 16 - 16 = 0.
        return t > e * e * e ? std::cbrt(t) : t / (3 * e * e) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double pi = std::numbers::pi;
    auto deg = [](double rad) { return rad * 180 / pi; };
    auto rad = [](double d) { return d * pi / 180; };
    auto pow7 = [](double v) { return std::pow(v, 7); };
    const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    // Stretches a for dull colours: by 1.5 at zero chroma, fading towards 1 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(pow7(cBar) / (pow7(cBar) + pow7(25))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    if (c1 * c2 != 0) {
        // Takes the short way round the circle: from 350 to 10 gives -340, which becomes 20.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q.L - p.L, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
    const double lMean = (p.L + q.L) / 2, cMean = (c1 + c2) / 2;
    // A grey has hue 0, so with one grey the plain sum is already the other colour's hue.
    // Otherwise the mean follows the short arc: 10 and 300 give (310 + 360) / 2 = 335.
    double hMean = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25)));
    // Lightness differences count fully at a mean of 50 and less towards black or white, where the
    // divisor reaches about 1.75.
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

inline double DeltaE2000(const Color& x, const Color& y) { return DeltaE2000(ToLab(x), ToLab(y)); }

}  // namespace brigade::test
