/*
 * Pins down the scalar helpers in Mathf, mostly at their edges: empty ranges, overshoot,
 * wrap-around, ties in rounding and values outside the int range. Cases with a simple formula are
 * compared directly or from tables, while SmoothDamp is stepped in a loop because its result
 * depends on the velocity kept between calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

namespace lf {
namespace {

// Three arguments and the result; MoveTowards reads them as current, target and largest step.
struct Case3 {
    float a, b, c, expected;
};

TEST(MathfTest, ClampAndLerpFamily) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 10.0f), 5.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(11.0f, 0.0f, 10.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);

    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f);

    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // A reversed range works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);  // empty range must not divide by zero
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
    const Case3 cases[] = {
        {0, 10, 3, 3},    // plain step
        {9, 10, 3, 10},   // would overshoot: lands on target
        {0, -10, 3, -3},  // steps downwards too
        {10, 10, 3, 10},  // already there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " by " << c.c);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected);
    }
}

TEST(MathfTest, DeltaAngleWrapsToShortestTurn) {
    // Results lie above -180 and go up to 180 inclusive, so a half turn is +180 whichever way it
    // is asked for. From 10 to 350 the plain difference is 340, and 340 - 360 = -20.
    const struct {
        float current, target, expected;
    } cases[] = {
        {0, 90, 90},   {10, 350, -20}, {350, 10, 20},  {0, 180, 180},    {0, -180, 180},
        {0, 540, 180}, {1080, 90, 90}, {0, 190, -170}, {-170, 170, -20}, {45, 45, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(MathfTest, AnglesMoveAndLerpTheShortWay) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);  // exactly target, not 370
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
}

TEST(MathfTest, RepeatAndPingPong) {
    EXPECT_NEAR(Mathf::Repeat(370, 360), 10, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(3.5f, 1), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(1, 2), 1, 1e-6f);
    // With length 2 the value rises for 2 and falls for 2. At 2.5 it is 0.5 into the fall, so 1.5;
    // 5 is 1 into the next rise.
    EXPECT_NEAR(Mathf::PingPong(2.5f, 2), 1.5f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(5, 2), 1, 1e-6f);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
}

TEST(MathfTest, RoundingToInt) {
    EXPECT_EQ(Mathf::RoundToInt(1.4f), 1);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);  // halves go to even
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    // Out-of-range input saturates instead of being undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    // NaN has no nearest integer and is defined to give 0.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfTest, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // A gap of 0.5 passes at a million while 0.001 fails at 1, because the tolerance grows with
    // the values.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
    float value = 0;
    // Carried from one call to the next; resetting it inside the loop would restart the motion at
    // each step.
    float velocity = 0;
    float previous = value;
    // 200 steps of 0.02 s make 4 s, many times the 0.3 s smoothing time, so the value has settled
    // by the end.
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 0.02f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-2f);
}

TEST(MathfTest, SmoothDampHonoursMaxSpeed) {
    float velocity = 0;
    // The gap is 100, but the cap allows 5 * 0.1 = 0.5.
    float value = Mathf::SmoothDamp(0, 100, velocity, 0.1f, 0.1f, 5.0f);
    // At most maxSpeed * smoothTime of the gap is chased at once.
    EXPECT_LE(value, 0.5f);
    EXPECT_GT(value, 0.0f);
}

TEST(MathfTest, SaturatedSumsAndConversionsHoldToTheIntRange) {
    // MIN is written as a subtraction because 2147483648 does not fit in an int before the minus
    // sign is applied.
    constexpr int MAX = 2147483647, MIN = -2147483647 - 1;
    EXPECT_EQ(Mathf::AddSaturated(MAX, 1), MAX);
    EXPECT_EQ(Mathf::AddSaturated(MIN, -1), MIN);
    EXPECT_EQ(Mathf::AddSaturated(40, 2), 42);
    // The true result is 2147483648, one more than MAX, so negating MIN first would overflow.
    EXPECT_EQ(Mathf::SubtractSaturated(0, MIN), MAX);
    EXPECT_EQ(Mathf::SubtractSaturated(MIN, 1), MIN);
    EXPECT_EQ(Mathf::ToIntSaturated(1e10f), MAX);
    EXPECT_EQ(Mathf::ToIntSaturated(-1e10f), MIN);
    // The fraction is dropped towards zero, unlike FloorToInt, which would give -3.
    EXPECT_EQ(Mathf::ToIntSaturated(-2.9f), -2);
    EXPECT_EQ(Mathf::ToIntSaturated(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace lf
