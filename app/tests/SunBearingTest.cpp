/*
 * Feeds camera rotations to SunBearing::Follow and checks the sun direction it returns. The sun
 * starts at the authored angle, ignores small swings, and trails a longer turn by LEASH_DEGREES.
 * Order matters, since one instance carries its heading from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/SunBearing.h"
#include "engine/math/Mathf.h"

namespace lf {
namespace {

Quaternion Heading(float degrees, float pitch = 20) { return Quaternion::Euler(pitch, degrees, 0); }

TEST(SunBearing, StandsAtTheAuthoredAngleFromTheViewer) {
    LightSettings light;
    light.sunElevation = 40;
    light.sunAzimuth = -45;  // behind, over the left shoulder
    for (const float heading : {0.0f, 180.0f}) {
        SunBearing fresh;
        const Quaternion camera = Heading(heading);
        const Vector3 s = fresh.Follow(camera, light);
        Vector3 forward = camera * Vector3::Forward(), right = camera * Vector3::Right();
        forward.y = right.y = 0;
        // The level part of the direction is cos 40 = 0.766 long; at 45 degrees it splits into
        // 0.54 on each axis, just past the 0.5 asked for below.
        EXPECT_NEAR(s.y, std::sin(40 * Mathf::Deg2Rad), 1e-4f);
        EXPECT_LT(Vector3::Dot(s, forward.Normalized()), -0.5f) << "behind the viewer";
        EXPECT_LT(Vector3::Dot(s, right.Normalized()), -0.5f) << "to the left";
    }
}

TEST(SunBearing, ASwayingCameraLeavesTheSunWhereItIs) {
    SunBearing sun;
    const LightSettings light;
    const Vector3 first = sun.Follow(Heading(10), light);
    for (const float sway : {1.5f, -3.0f, 3.9f, -0.5f}) {
        const Vector3 s = sun.Follow(Heading(10 + sway, 20 + sway), light);
        EXPECT_FLOAT_EQ(s.x, first.x) << sway;
        EXPECT_FLOAT_EQ(s.z, first.z) << sway;
    }
}

TEST(SunBearing, ATurnDragsTheSunAlongOnItsLeash) {
    SunBearing sun;
    const LightSettings light;
    sun.Follow(Heading(0), light);
    for (float h = 0; h <= 180; h += 10) sun.Follow(Heading(h), light);
    EXPECT_NEAR(sun.HeadingDegrees(), 180 - SunBearing::LEASH_DEGREES, 1e-3f);
    // Across the half-turn seam the shortest way round is taken.
    for (float h = 180; h <= 230; h += 10) sun.Follow(Heading(h), light);
    // remainder folds the difference into -180 to 180, so headings a whole turn apart count as
    // equal.
    EXPECT_NEAR(std::remainder(sun.HeadingDegrees() - (230 - SunBearing::LEASH_DEGREES), 360.0f), 0,
                1e-3f);
}

}  // namespace
}  // namespace lf
