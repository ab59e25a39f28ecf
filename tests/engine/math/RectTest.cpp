/*
 * Checks that Rect stores a corner and a size, and how its edges count. A point on a minimum edge
 * is inside and one on a maximum edge is not, and rectangles that merely touch do not overlap.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace lf {
namespace {

TEST(MathRectTest, EdgesCentreAndSize) {
    // Takes two corners but stores a size: 4 - 1 = 3 wide and 6 - 2 = 4 high.
    Rect r = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(r.XMin(), 1);
    EXPECT_EQ(r.YMin(), 2);
    EXPECT_EQ(r.XMax(), 4);
    EXPECT_EQ(r.YMax(), 6);
    EXPECT_EQ(r.Center(), (Vector2{2.5f, 4}));
    EXPECT_EQ(r.Size(), (Vector2{3, 4}));
}

TEST(MathRectTest, ContainsIncludesMinEdgesOnly) {
    // Leaving out the maximum edges means a point shared by two adjoining rectangles belongs to
    // one of them, not both.
    Rect r{0, 0, 10, 5};
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{0, 0}, true},       {{5, 2}, true},       {{9.99f, 4.99f}, true},
        {{10, 2}, false},     {{5, 5}, false},      {{10, 5}, false},
        {{-0.01f, 1}, false}, {{3, -0.01f}, false}, {{0, 4.99f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
}

TEST(MathRectTest, OverlapsNeedsSharedArea) {
    Rect r{0, 0, 10, 5};
    const struct {
        Rect other;
        bool overlaps;
    } cases[] = {
        {{10, 0, 5, 5}, false},    // touching the right edge
        {{0, 5, 10, 5}, false},    // touching the top edge
        {{9, 4, 5, 5}, true},      // corner overlap
        {{2, 1, 1, 1}, true},      // fully inside
        {{-5, -5, 20, 20}, true},  // fully around
        {{20, 20, 1, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other);
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        // Asked both ways round, since overlap must not depend on the order.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
}

}  // namespace
}  // namespace lf
