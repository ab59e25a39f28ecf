/*
 * Checks Vector2's arithmetic, length, interpolation and angles. Results that come out exactly are
 * compared with EXPECT_EQ, and those that pass through a square root or division mostly with Near.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"

namespace lf {
namespace {

// Prints both vectors on failure, which EXPECT_TRUE on a plain bool would not.
testing::AssertionResult Near(Vector2 actual, Vector2 expected) {
    if (Approximately(actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not near " << expected;
}

TEST(MathVector2Test, Arithmetic) {
    Vector2 a{1, 2};
    Vector2 b{3, -4};
    EXPECT_EQ(a + b, (Vector2{4, -2}));
    EXPECT_EQ(a - b, (Vector2{-2, 6}));
    EXPECT_EQ(-a, (Vector2{-1, -2}));
    EXPECT_EQ(a * 2.0f, (Vector2{2, 4}));
    EXPECT_EQ(2.0f * a, (Vector2{2, 4}));
    EXPECT_EQ(b / 2.0f, (Vector2{1.5f, -2}));
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(Vector2::Dot(a, b), -5);
}

TEST(MathVector2Test, LengthAndNormalise) {
    Vector2 v{3, 4};
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(v.Magnitude(), 5);
    EXPECT_TRUE(Near(v.Normalized(), {0.6f, 0.8f}));
    // Too short to give a reliable direction, so the result is zero and not a blown-up unit
    // vector.
    EXPECT_EQ((Vector2{1e-6f, 0}).Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
}

TEST(MathVector2Test, LerpClampsT) {
    Vector2 a{0, 0};
    Vector2 b{10, 20};
    EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), (Vector2{5, 10}));
    EXPECT_EQ(Vector2::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector2::Lerp(a, b, 3), b);
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2), (Vector2{20, 40}));
}

TEST(MathVector2Test, MoveTowardsAndClampMagnitude) {
    // The target is 5 away, so a step of 1 covers a fifth of it: (0.6, 0.8).
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {3, 4}, 1), {0.6f, 0.8f}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 6), (Vector2{3, 4}));  // no overshoot
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({3, 4}, 2.5f), {1.5f, 2}));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 10), (Vector2{3, 4}));
    // A negative limit acts as 0; scaling by it would turn the vector round.
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, -1), Vector2::Zero());
}

TEST(MathVector2Test, Angles) {
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 0}), 180, 1e-4f);
    // Turning from x towards y is positive; Angle has no sign.
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90, 1e-4f);
}

}  // namespace
}  // namespace lf
