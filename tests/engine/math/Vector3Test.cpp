/*
 * Checks Vector3's arithmetic, products, projections and limited steps, in the left-handed system
 * where right x up = forward. The signed angles and RotateTowards tie in with Quaternion's
 * convention that a positive turn about up takes forward to right. Zero vectors recur as input,
 * because normalising, projecting and measuring angles would otherwise divide by zero.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace lf {
namespace {

// Reports both vectors when they differ; used where a square root or a trigonometric function
// makes exact comparison unreliable.
testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    if (Approximately(actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not near " << expected;
}

constexpr float SQRT_HALF = 0.70710678f;

TEST(MathVector3Test, ArithmeticAndIndexing) {
    Vector3 a{1, 2, 3};
    Vector3 b{4, 5, 6};
    EXPECT_EQ(a + b, (Vector3{5, 7, 9}));
    EXPECT_EQ(b - a, (Vector3{3, 3, 3}));
    EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
    EXPECT_EQ(a * 2.0f, (Vector3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, (Vector3{2, 4, 6}));
    EXPECT_EQ(b / 2.0f, (Vector3{2, 2.5f, 3}));
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32);
    EXPECT_EQ(Vector3::Scale(a, b), (Vector3{4, 10, 18}));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), (Vector3{1, 0, -2}));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), (Vector3{3, 5, -1}));
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[2], 3);
    // Writing through the index must change the named component, so operator[] has to return a
    // reference here.
    a[1] = 7;
    EXPECT_EQ(a.y, 7);
}

TEST(MathVector3Test, CrossIsLeftHanded) {
    // The first three rows go round the axes in order and the fourth swaps the operands, which
    // flips the sign. In the last, x is 2 * 6 - 3 * 5 = -3 and y is 3 * 4 - 1 * 6 = 6.
    const struct {
        Vector3 a, b, expected;
    } cases[] = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST(MathVector3Test, LengthAndNormalise) {
    Vector3 v{0, 3, 4};
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(v.Magnitude(), 5);
    EXPECT_TRUE(Near(v.Normalized(), {0, 0.6f, 0.8f}));
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).Normalized(), Vector3::Zero());  // below threshold
    // With the line above, this places the cut-off between 1e-6 and 2e-5, so a short vector over
    // it still gets full length.
    EXPECT_TRUE(Near((Vector3{2e-5f, 0, 0}).Normalized(), Vector3::Right()));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5);
}

TEST(MathVector3Test, LerpClampsT) {
    Vector3 a{};
    Vector3 b{10, 20, 30};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{5, 10, 15}));
    EXPECT_EQ(Vector3::Lerp(a, b, -0.5f), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), (Vector3{20, 40, 60}));
}

TEST(MathVector3Test, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Vector3::MoveTowards({}, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), (Vector3{10, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({}, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    // The distance is zero here, so dividing by it to find a direction would give NaN.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 5), (Vector3{1, 1, 1}));
}

TEST(MathVector3Test, ClampMagnitude) {
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 10), (Vector3{0, 3, 4}));
    // A length equal to the limit is returned unchanged, with no rounding from a rescale.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 5), (Vector3{0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, -1), Vector3::Zero());
}

TEST(MathVector3Test, AngleAndSignedAngle) {
    // An angle with a zero vector is defined as 0. The last row is about 0.001 radians, where the
    // cosine is so near 1 that a float arc cosine would miss the 1e-4 tolerance.
    const struct {
        Vector3 from, to;
        float expected;
    } cases[] = {
        {Vector3::Right(), Vector3::Up(), 90},   {Vector3::Right(), Vector3::Left(), 180},
        {Vector3::Right(), Vector3::Right(), 0}, {{1, 0, 0}, {5, 5, 0}, 45},
        {Vector3::Zero(), Vector3::Up(), 0},     {{1, 0, 0}, {1, 0.001f, 0}, 0.0572958f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f);
    }
    // Same sense as AngleAxis: a positive turn about Up takes Forward to Right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90,
                1e-4f);
    // Turning the axis over reverses the sign for the same two vectors.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90,
                1e-4f);
}

TEST(MathVector3Test, ProjectAndReflect) {
    EXPECT_TRUE(Near(Vector3::Project({1, 1, 0}, Vector3::Right()), {1, 0, 0}));
    EXPECT_TRUE(
        Near(Vector3::Project({1, 1, 0}, {2, 0, 0}), {1, 0, 0}));  // normal's length ignored
    EXPECT_EQ(Vector3::Project({1, 1, 0}, Vector3::Zero()), Vector3::Zero());
    // What is left after taking away the part along the normal: (1, 1, 0) - (0, 1, 0).
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::Up()), {1, 0, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 0}, {0, 3, 0}), {1, 0, 0}));
    // Takes away twice the part along the normal: (1, -1, 0) + 2 * (0, 1, 0) = (1, 1, 0).
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
}

TEST(MathVector3Test, RotateTowardsCapsAngleAndLength) {
    // 45 degrees of a 90 degree turn; length 2 -> 3 of a 2 -> 4 change.
    Vector3 step =
        Vector3::RotateTowards(Vector3::Forward() * 2, Vector3::Right() * 4, Mathf::PI / 4, 1);
    EXPECT_TRUE(Near(step, Vector3{SQRT_HALF, 0, SQRT_HALF} * 3));
    // Enough budget lands exactly on the target direction and length.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 2, Mathf::PI, 5),
                     Vector3::Right() * 2));
    // Opposite directions still turn by the allowed amount.
    Vector3 away = Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), Mathf::PI / 2, 0);
    // Any axis across forward would serve for a half turn, so the test asks just that a quarter
    // turn ends perpendicular and not for an exact vector.
    EXPECT_NEAR(Vector3::Dot(away, Vector3::Forward()), 0, 1e-5f);
    EXPECT_NEAR(away.Magnitude(), 1, 1e-5f);
    // A zero vector has no direction: it just grows towards the target.
    EXPECT_TRUE(Near(Vector3::RotateTowards({}, {0, 0, 5}, 0.1f, 2), {0, 0, 2}));
}

}  // namespace
}  // namespace lf
