/*
 * Fits a sun shadow map around the part of the view that lies within the shadow distance. View
 * stands in for a camera: it builds the matrices, asks for the fit and turns viewport points back
 * into world points. The tests send such points through the fitted matrix to check coverage,
 * casters outside the view, steadiness under movement and a size that depends on the lens alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/ShadowFit.h"

namespace lf {
namespace {

constexpr int MAP = 2048;
constexpr float DISTANCE = 45;
// Points from the ground up to the sun, at length 1, so multiplying it by a number moves that many
// units along the ray.
const Vector3 TO_SUN = Vector3{-0.42f, 0.75f, -0.52f}.Normalized();

// The run camera: high behind the robot, looking down the track.
struct View {
    Matrix4 projection = Matrix4::Perspective(55, 540.0f / 960.0f, 0.3f, 500);
    Matrix4 viewProjection;
    explicit View(Vector3 eye, Vector3 euler = {20, 0, 0}) {
        viewProjection = projection * Matrix4::View(eye, Quaternion::Euler(euler));
    }
    ShadowFit Fit() const {
        return ShadowFit::Fit(Matrix4::Inverse(viewProjection), projection, TO_SUN, DISTANCE, MAP);
    }
    // A point seen at the viewport point (x, y in -1..1) `depth` metres away.
    Vector3 Seen(float x, float y, float depth) const {
        // Clip depth divided by w, where w is the depth itself, as in the projection. The depth is
        // measured straight ahead, not along the slanted ray, and must not be 0.
        const float z = (projection.At(2, 2) * depth + projection.At(2, 3)) / depth;
        return Matrix4::Inverse(viewProjection).MultiplyPoint({x, y, z});
    }
};

bool InBox(Vector3 ndc) {
    // The limits have no tolerance. A NaN fails them as well, since comparing with it is false.
    return std::fabs(ndc.x) <= 1 && std::fabs(ndc.y) <= 1 && std::fabs(ndc.z) <= 1;
}

TEST(ShadowFit, EverythingInViewUpToTheDistanceLandsInTheMap) {
    const View view({0, 6, -8});
    const ShadowFit fit = view.Fit();
    for (const float depth : {0.3f, 5.0f, 20.0f, DISTANCE})
        for (const float x : {-1.0f, 0.0f, 1.0f})
            for (const float y : {-1.0f, 0.0f, 1.0f}) {
                const Vector3 p = view.Seen(x, y, depth);
                EXPECT_TRUE(InBox(fit.viewProjection.MultiplyPoint(p))) << p;
            }
}

TEST(ShadowFit, ACasterBetweenTheSunAndTheViewStillCasts) {
    const View view({0, 6, -8});
    const ShadowFit fit = view.Fit();
    // Up the sun's ray from a point on the track, above the top of the view.
    const Vector3 ground = view.Seen(0.5f, -0.5f, 30);
    // About 30 units above the ground. The map has to reach back towards the sun beyond what the
    // camera sees, or this shadow would vanish.
    const Vector3 caster = ground + TO_SUN * 40;
    const Vector3 a = fit.viewProjection.MultiplyPoint(caster);
    const Vector3 b = fit.viewProjection.MultiplyPoint(ground);
    EXPECT_TRUE(InBox(a)) << a;
    EXPECT_LT(a.z, b.z) << "nearer the sun is nearer in the map";
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// In texels across the map, where a fixed world point lands for a camera at `eye`.
Vector3 TexelOf(Vector3 world, Vector3 eye) {
    const Vector3 ndc = View(eye).Fit().viewProjection.MultiplyPoint(world);
    // The map is 2 wide in these coordinates, so 1 corresponds to 1024 texels.
    return {ndc.x * MAP / 2, ndc.y * MAP / 2, 0};
}

TEST(ShadowFit, AsTheCameraMovesTheMapSlidesInWholeTexels) {
    const Vector3 post{1, 0, 30};
    const Vector3 start = TexelOf(post, {0, 6, -8});
    // The first step is smaller than a texel, which is over 0.02 units. A shift by part of a texel
    // would make shadow edges shimmer as the camera moves.
    for (const Vector3 step :
         {Vector3{0, 0, 0.013f}, Vector3{0.37f, 0, 1.91f}, Vector3{-2.2f, 0.4f, 7.77f}}) {
        const Vector3 moved = TexelOf(post, Vector3{0, 6, -8} + step);
        const Vector3 d = moved - start;
        EXPECT_NEAR(d.x, std::round(d.x), 0.02f) << step;
        EXPECT_NEAR(d.y, std::round(d.y), 0.02f) << step;
    }
}

TEST(ShadowFit, TheCoveredSizeDependsOnTheLensNotThePose) {
    const ShadowFit a = View({0, 6, -8}).Fit();
    // Moved and turned on purpose: a box fitted tightly to the view would change size with the
    // angle.
    const ShadowFit b = View({3, 9, 120}, {35, -70, 0}).Fit();
    EXPECT_FLOAT_EQ(a.radius, b.radius);
    EXPECT_FLOAT_EQ(a.texel, 2 * a.radius / MAP);
    // The covered slice is 45 deep, so whatever encloses it needs a radius above half of that.
    EXPECT_GT(a.radius, DISTANCE / 2);
}

// A sideways axis crossed from world up and the sun's direction would have no length here, so the
// fit needs another reference to avoid dividing by zero.
TEST(ShadowFit, ASunStraightOverheadStillGivesAMap) {
    const View view({0, 6, -8});
    const ShadowFit fit = ShadowFit::Fit(Matrix4::Inverse(view.viewProjection), view.projection,
                                         Vector3::Up(), DISTANCE, MAP);
    const Vector3 p = fit.viewProjection.MultiplyPoint(view.Seen(0, 0, 10));
    EXPECT_TRUE(InBox(p)) << p;
}

}  // namespace
}  // namespace lf
