/*
 * Fixes the conventions the engine's rotations follow: left-handed axes, angles in degrees, Euler
 * turns applied z, then x, then y, and products that apply the right operand first. Most tests
 * rotate a basis vector and look where it lands, since that shows a wrong sign or order more
 * plainly than raw components do. The rest cover conversions back to angles, building rotations
 * from directions, and stepping or blending between two rotations, with degenerate input such as
 * zero vectors and opposite directions.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace lf {
namespace {

// Returns an AssertionResult and not a bool, so a failed EXPECT_TRUE prints both values.
testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    if (Approximately(actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not near " << expected;
}

// Compares rotations, not components: q and -q count as near, as the equality test at the end
// checks. Where the sign matters, this helper cannot show it.
testing::AssertionResult Near(Quaternion actual, Quaternion expected) {
    if (Approximately(actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not near " << expected;
}

// Sine and cosine of 45 degrees. A quaternion stores half the angle, so a 90 degree turn about one
// axis has this value in that axis and in w.
constexpr float SQRT_HALF = 0.70710678f;

// A turn in degrees, a vector to rotate by it, and where that vector should end up.
struct RotateCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(MathQuaternionTest, EulerSingleAxesFollowLeftHandedRule) {
    // Quarter turns map axes onto axes, so a flipped sign gives the opposite axis and cannot pass
    // within the tolerance.
    const RotateCase cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.input);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0), {0, SQRT_HALF, 0, SQRT_HALF}));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0), {SQRT_HALF, 0, 0, SQRT_HALF}));
}

TEST(MathQuaternionTest, EulerAppliesZThenXThenY) {
    // Each case gives a different answer under any other order.
    const RotateCase cases[] = {
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},   // x first, y then leaves down alone
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},       // z first, y then leaves up alone
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // z: right->up, x: up->forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.input);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
    // The rightmost factor acts first, so this product reads z 60, then x 30, then y 45, matching
    // Euler(30, 45, 60).
    Quaternion composed = Quaternion::AngleAxis(45, Vector3::Up()) *
                          Quaternion::AngleAxis(30, Vector3::Right()) *
                          Quaternion::AngleAxis(60, Vector3::Forward());
    EXPECT_TRUE(Near(Quaternion::Euler(30, 45, 60), composed));
}

TEST(MathQuaternionTest, ProductAppliesRightOperandFirst) {
    Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // Pitch takes forward to down, and yaw about up leaves down alone. In the other order yaw
    // gives right, which pitch about right leaves alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    // 120 degrees about the diagonal cycles the axes.
    Quaternion cycle = Quaternion::AngleAxis(120, {1, 1, 1});
    EXPECT_TRUE(Near(cycle * Vector3::Right(), Vector3::Up()));
    EXPECT_TRUE(Near(cycle * Vector3::Up(), Vector3::Forward()));
}

TEST(MathQuaternionTest, AngleAxisNormalisesAxis) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up() * 5), Quaternion::Euler(0, 90, 0)));
    // A zero axis gives no direction to turn about, so the result is the identity and not NaN.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
}

TEST(MathQuaternionTest, EulerAnglesRoundTrip) {
    // Angles come back in 0 to 360, so -30 reads as 330 and 400 as 40. Looking straight down, x is
    // 270 and the two other turns add up: 30 + 20 = 50. Straight up they subtract: 30 - 20 = 10.
    const struct {
        Vector3 euler, expected;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 300}, {10, 200, 300}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 400, 0}, {0, 40, 0}},
        {{89.9f, 30, 20}, {89.9f, 30, 20}},
        // Straight up or down, z folds into y.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        // x beyond 90 is expressed the other way round.
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler);
        Quaternion q = Quaternion::Euler(c.euler);
        Vector3 angles = q.EulerAngles();
        // The tolerance is in degrees and wider than elsewhere, because close to x = 90 small
        // rounding errors in the quaternion become much larger errors in the angles.
        EXPECT_TRUE(Approximately(angles, c.expected, 2e-2f)) << angles;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // 360 itself is excluded; a full turn must read as 0.
            EXPECT_LT(angles[i], 360.0f);
        }
        // The angles may differ from the ones put in, as with {180, 0, 0}, but must rebuild the
        // same rotation.
        EXPECT_TRUE(Near(Quaternion::Euler(angles), q));
    }
}

TEST(MathQuaternionTest, LookRotation) {
    // With no second argument, up is the hint, so turning to the right is pure yaw.
    Quaternion right = Quaternion::LookRotation(Vector3::Right());
    EXPECT_TRUE(Near(right * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(right * Vector3::Up(), Vector3::Up()));
    EXPECT_TRUE(Near(right, Quaternion::Euler(0, 90, 0)));

    // Rolled: up becomes right, so right goes down.
    Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_TRUE(Near(rolled * Vector3::Forward(), Vector3::Forward()));
    EXPECT_TRUE(Near(rolled * Vector3::Up(), Vector3::Right()));
    EXPECT_TRUE(Near(rolled * Vector3::Right(), Vector3::Down()));

    // A tilted up hint is straightened to be perpendicular to forward.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::Forward(), {0, 1, 1}), Quaternion::Identity()));

    // The direction need not have unit length; just where it points matters.
    Quaternion diagonal = Quaternion::LookRotation({3, 0, 3});
    EXPECT_TRUE(Near(diagonal * Vector3::Forward(), {SQRT_HALF, 0, SQRT_HALF}));
    EXPECT_TRUE(Approximately(diagonal.EulerAngles(), {0, 45, 0}));

    Quaternion back = Quaternion::LookRotation(Vector3::Back());
    EXPECT_TRUE(Near(back * Vector3::Forward(), Vector3::Back()));
    EXPECT_TRUE(Near(back * Vector3::Up(), Vector3::Up()));
}

TEST(MathQuaternionTest, LookRotationDegenerateInput) {
    // With no direction to look in, the identity is returned.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Looking straight along the up hint still faces forward; the roll is the shortest turn.
    Quaternion up = Quaternion::LookRotation(Vector3::Up());
    EXPECT_TRUE(Near(up * Vector3::Forward(), Vector3::Up()));
    EXPECT_TRUE(Near(up * Vector3::Up(), Vector3::Back()));
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward(), Vector3::Down()));
}

TEST(MathQuaternionTest, FromToRotation) {
    // The first four pairs are ordinary turns, some with unequal lengths. The last four are exact
    // opposites, where the cross product is zero and an axis has to be picked some other way.
    const struct {
        Vector3 from, to;
    } cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {Vector3::Up(), {1, 1, 0}},
        {{0, 0, 5}, {0, 0.1f, 0}},
        {{1, 2, 3}, {-3, 1, 2}},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Right(), Vector3::Left()},
        {Vector3::Up(), Vector3::Down()},
        {{1, 2, 3}, {-2, -4, -6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // A rotation keeps length, so both sides are normalised before they are compared.
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        // The turn must be no larger than the angle between the vectors, which rules out an added
        // twist about the target direction.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to),
                    1e-2f);
    }
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                     Quaternion::AngleAxis(90, Vector3::Up())));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(MathQuaternionTest, Angle) {
    // 10 to 350 is 20 and not 340, since the smaller turn is measured.
    const struct {
        Quaternion a, b;
        float expected;
    } cases[] = {
        {Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 20},
        {Quaternion::Identity(), Quaternion::AngleAxis(180, Vector3::Up()), 180},
        {Quaternion::AngleAxis(30, Vector3::Right()), Quaternion::AngleAxis(30, Vector3::Right()),
         0},
        {Quaternion::Identity(), {0, 0, 0, -1}, 0},  // -q is the same rotation
        {Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up()), 0.01f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
        // The 0.01 degree case needs this tight tolerance: the cosine of so small a half angle
        // rounds to 1 in a float, so an arc cosine of the dot product would report 0 and miss by
        // 0.01.
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.expected, 1e-4f);
    }
}

TEST(MathQuaternionTest, Inverse) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * q, Quaternion::Identity()));
    EXPECT_TRUE(Near(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // A 90 degree yaw takes forward to right, so its inverse must bring right back to forward.
    EXPECT_TRUE(Near(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)) * Vector3::Right(),
                     Vector3::Forward()));
    // Input that is not unit length is divided by its squared length: 2 / 4 = 0.5. A bare
    // conjugate would leave 2.
    EXPECT_TRUE(Near(Quaternion::Inverse({0, 0, 0, 2}), {0, 0, 0, 0.5f}));
}

TEST(MathQuaternionTest, RotateTowardsIsCappedAndNeverOvershoots) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30, 1e-3f);
    EXPECT_TRUE(Near(step, Quaternion::Euler(0, 30, 0)));
    // The step allows 120 degrees but the turn is 90, so it ends on the target.
    EXPECT_TRUE(Near(Quaternion::RotateTowards(from, to, 120), to));
    EXPECT_TRUE(Near(Quaternion::RotateTowards(from, to, 0), from));
    EXPECT_TRUE(Near(Quaternion::RotateTowards(to, to, 10), to));
    // Goes through 0 rather than the long way round.
    EXPECT_TRUE(Near(
        Quaternion::RotateTowards(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 5),
        Quaternion::Euler(0, 355, 0)));
}

TEST(MathQuaternionTest, NlerpClampsTAndTakesShortWay) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with the opposite sign. Its dot product with a is negative, so a
    // blend that did not flip one of them would take the long way and miss 45 degrees.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(Near(Quaternion::Nlerp(a, b, -1), a));
    EXPECT_TRUE(Near(Quaternion::Nlerp(a, b, 2), b));
    EXPECT_TRUE(Near(Quaternion::Nlerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(Near(Quaternion::Nlerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    Quaternion mid = Quaternion::Nlerp(a, b, 0.3f);
    // A straight blend of two unit quaternions falls inside the unit sphere, so length 1 at t =
    // 0.3 shows that the result is normalised again.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1, 1e-5f);
}

TEST(MathQuaternionTest, SlerpMovesAtConstantRate) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    // A quarter of 90 is 22.5 degrees exactly; a normalised straight blend would lag slightly
    // here, which tells Slerp from Nlerp.
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 1.5f), b));
    // Past t = 1 the turn goes on at the same rate: 2 * 90 = 180.
    EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(
        Near(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
             Quaternion::Identity()));
}

TEST(MathQuaternionTest, NormalizeAndEquality) {
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 2}), Quaternion::Identity());
    // The length is the square root of 4, so each component is halved.
    EXPECT_TRUE(Near((Quaternion{1, 1, 1, 1}).Normalized(), {0.5f, 0.5f, 0.5f, 0.5f}));
    // Zero length cannot be divided out, so the identity stands in and the result is still a
    // usable rotation.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());

    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(Approximately(q, {-q.x, -q.y, -q.z, -q.w}));
    // One degree must count as a difference, which bounds how loose the comparison may become.
    EXPECT_FALSE(Approximately(Quaternion::Euler(0, 1, 0), Quaternion::Identity()));
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) == Quaternion::AngleAxis(90, Vector3::Up()));
    EXPECT_FALSE(Quaternion::Euler(0, 1, 0) == Quaternion::Identity());
}

}  // namespace
}  // namespace lf
