/*
 * Checks the polygons of partly filled images, in the coordinates of a unit square, by their area
 * and bounds and not by their exact corners. Each test passes the same vector to several calls, so
 * a call has to replace what the vector held before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/ImageFill.h"

namespace brigade::test {
namespace {

// Area of the fan from the polygon's first point.
float FanArea(const std::vector<Vector2>& p) {
    float area = 0;
    // Each triangle adds half the size of its cross product, so either turning direction counts as
    // positive. Fewer than three points give 0, and the whole square gives 0.5 + 0.5 = 1.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const Vector2 a = p[i] - p[0], b = p[i + 1] - p[0];
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(ImageFillTest, RadialSlicesCoverTheirShareOfTheSquare) {
    // Slices ending on a corner or an edge's middle cover exactly their share.
    std::vector<Vector2> polygon;
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f})
        for (FillOrigin origin : {FillOrigin::Top, FillOrigin::Right, FillOrigin::Bottom, FillOrigin::Left})
            for (bool clockwise : {true, false}) {
                ImageFill::Polygon(FillMethod::Radial360, origin, clockwise, amount, polygon);
                // The square's area is 1, so the amount is itself the expected area. From the
                // middle of the top edge, 0.125 reaches the next corner: a triangle with legs of
                // 0.5.
                EXPECT_NEAR(FanArea(polygon), amount, 1e-4f) << amount << " " << static_cast<int>(origin);
                for (Vector2 p : polygon) {
                    EXPECT_GE(p.x, -1e-5f);
                    EXPECT_LE(p.x, 1 + 1e-5f);
                    EXPECT_GE(p.y, -1e-5f);
                    EXPECT_LE(p.y, 1 + 1e-5f);
                }
            }
}

TEST(ImageFillTest, AQuarterFromTheTopGoesTheWayItTurns) {
    std::vector<Vector2> polygon;
    ImageFill::Polygon(FillMethod::Radial360, FillOrigin::Top, true, 0.25f, polygon);
    for (Vector2 p : polygon) EXPECT_GE(p.x, 0.5f - 1e-5f);  // clockwise from 12 o'clock: the right side
    ImageFill::Polygon(FillMethod::Radial360, FillOrigin::Top, false, 0.25f, polygon);
    for (Vector2 p : polygon) EXPECT_LE(p.x, 0.5f + 1e-5f);
}

TEST(ImageFillTest, EmptyFillsDrawNothingAndUnfilledImagesDrawWhole) {
    std::vector<Vector2> polygon;
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        ImageFill::Polygon(method, FillOrigin::Left, true, 0, polygon);
        EXPECT_TRUE(polygon.empty());
    }
    // Without a fill method the amount is ignored, so even 0 gives the full square.
    ImageFill::Polygon(FillMethod::None, FillOrigin::Left, true, 0, polygon);
    EXPECT_NEAR(FanArea(polygon), 1, 1e-6f);
}

TEST(ImageFillTest, StripsGrowFromTheirOrigin) {
    std::vector<Vector2> polygon;
    ImageFill::Polygon(FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, polygon);
    EXPECT_NEAR(FanArea(polygon), 0.3f, 1e-6f);
    // Growing from the right, 0.3 covers x from 0.7 to 1.
    for (Vector2 p : polygon) EXPECT_GE(p.x, 0.7f - 1e-6f);
    ImageFill::Polygon(FillMethod::Vertical, FillOrigin::Bottom, true, 1.7f, polygon);  // clamped
    EXPECT_NEAR(FanArea(polygon), 1, 1e-6f);
}

}  // namespace
}  // namespace brigade::test
