/*
 * Compares BoxCastShape and RaycastShape with a slow reference on random shapes. FirstContact
 * slides a box along its path and asks Overlaps at each stop, which uses separating axes for boxes
 * and sampled point distances for spheres and capsules. The generators have fixed seeds, so with
 * the same standard library a failing case comes back on the next run. Both tests expect no hit
 * when the cast starts inside the shape or never reaches it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/physics/ShapeQueries.h"

namespace lf {
namespace {

// Slow, obviously right answers to check the fast tests against.
Vector3 ToLocal(const Vector3 (&axes)[3], Vector3 v) {
    // The dot products are coordinates only because the axes are unit length and at right angles.
    return {Vector3::Dot(v, axes[0]), Vector3::Dot(v, axes[1]), Vector3::Dot(v, axes[2])};
}

float PointBoxDistance(Vector3 p, Vector3 centre, const Vector3 (&axes)[3], Vector3 h) {
    const Vector3 l = ToLocal(axes, p - centre);
    // Clamping gives the box point nearest to p. A point inside is left unchanged, so its distance
    // is 0.
    const Vector3 q{std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y),
                    std::clamp(l.z, -h.z, h.z)};
    return (l - q).Magnitude();
}

// Box against box by separating axes, at rest.
bool BoxesOverlap(Vector3 ca, const Vector3 (&a)[3], Vector3 ha, const WorldShape& b) {
    auto separated = [&](Vector3 l) {
        // The cross product of nearly parallel edges is almost zero and says nothing about a gap,
        // while rounding could fake one. The face axes cover that case.
        if (l.SqrMagnitude() < 1e-8f) return false;
        const float ra = ha.x * std::abs(Vector3::Dot(a[0], l)) +
                         ha.y * std::abs(Vector3::Dot(a[1], l)) +
                         ha.z * std::abs(Vector3::Dot(a[2], l));
        const float rb = b.halfExtents.x * std::abs(Vector3::Dot(b.axes[0], l)) +
                         b.halfExtents.y * std::abs(Vector3::Dot(b.axes[1], l)) +
                         b.halfExtents.z * std::abs(Vector3::Dot(b.axes[2], l));
        // Both sides grow with the length of l, so it need not be normalized. The strict
        // comparison makes touching boxes count as overlapping.
        return std::abs(Vector3::Dot(b.centre - ca, l)) > ra + rb;
    };
    // Two boxes are apart exactly when one of 15 axes shows a gap: three face normals of each and
    // the nine cross products of their edges.
    for (int i = 0; i < 3; ++i)
        if (separated(a[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(a[i], b.axes[j]))) return false;
    return true;
}

bool Overlaps(const BoxSweep& box, float t, const WorldShape& s) {
    const Vector3 c = box.centre + box.direction * t;
    if (s.kind == ShapeKind::Box) return BoxesOverlap(c, box.axes, box.halfExtents, s);
    float best = INFINITY;
    // A sphere needs one sample because RandomShape gives it no length, so both segment ends are
    // its centre. For a capsule the samples can only overstate the distance, so contact may be
    // seen slightly late but not early.
    const int samples = s.kind == ShapeKind::Capsule ? 100 : 1;
    for (int i = 0; i < samples; ++i) {
        const float f = samples == 1 ? 0 : static_cast<float>(i) / (samples - 1);
        const Vector3 p = Vector3::LerpUnclamped(s.SegmentA(), s.SegmentB(), f);
        best = std::min(best, PointBoxDistance(p, c, box.axes, box.halfExtents));
    }
    return best <= s.radius;
}

// The first time the moving box overlaps, by marching and halving.
float FirstContact(const BoxSweep& box, const WorldShape& s) {
    // -1 marks an overlap at the start and INFINITY a miss, so callers have to test for both
    // before using the result as a distance.
    if (Overlaps(box, 0, s)) return -1;
    const float step = 0.02f;
    // Runs one step past the end so that a contact within the last partial step is still
    // bracketed. The return below rejects it if it lies beyond maxDistance.
    for (float t = step; t <= box.maxDistance + step; t += step) {
        if (!Overlaps(box, t, s)) continue;
        float lo = t - step, hi = t;
        // lo stays free and hi stays overlapping, so the first touch is between them. Thirty
        // halvings shrink the 0.02 gap to the limit of float precision.
        for (int i = 0; i < 30; ++i) {
            const float mid = 0.5f * (lo + hi);
            (Overlaps(box, mid, s) ? hi : lo) = mid;
        }
        return hi <= box.maxDistance ? hi : INFINITY;
    }
    return INFINITY;
}

Quaternion RandomRotation(std::mt19937& rng) {
    std::uniform_real_distribution<float> angle(0, 360);
    return Quaternion::Euler(angle(rng), angle(rng), angle(rng));
}

// Upright: turned about the vertical only, capsules standing, as most of a
// level is (the queries have a faster path for it).
WorldShape RandomShape(std::mt19937& rng, ShapeKind kind, bool upright = false) {
    std::uniform_real_distribution<float> size(0.2f, 1.5f), place(-1.5f, 1.5f), yaw(0, 360);
    WorldShape s;
    s.kind = kind;
    // Braced lists are evaluated left to right, so the draws have a fixed order. Adding or moving
    // a draw changes every case after it. The centre lies at z = 4.5 to 7.5, ahead of casts that
    // start near the origin.
    s.centre = {place(rng), place(rng), 6 + place(rng)};
    s.rotation = upright ? Quaternion::Euler(0, yaw(rng), 0) : RandomRotation(rng);
    s.axis = upright ? 1 : static_cast<int>(rng() % 3);
    s.halfExtents = {size(rng), size(rng), size(rng)};
    s.radius = size(rng) * 0.6f;
    s.halfLength = kind == ShapeKind::Capsule ? size(rng) : 0;
    // BoxesOverlap reads the shape's axes, which are not set above, so this has to run after the
    // rotation is chosen.
    s.Finish();
    return s;
}

// The parameter selects upright shapes and level casts (true) or free rotation (false).
class BoxCastAgreement : public testing::TestWithParam<bool> {};

TEST_P(BoxCastAgreement, BoxCastsAgreeWithMarchingForEveryShape) {
    const bool upright = GetParam();
    std::mt19937 rng(upright ? 12 : 11);
    std::uniform_real_distribution<float> size(0.1f, 1.0f), aim(-0.5f, 0.5f), yaw(0, 360);
    for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule}) {
        int hits = 0;
        for (int i = 0; i < 80; ++i) {
            const WorldShape s = RandomShape(rng, kind, upright);
            BoxSweep box;
            box.centre = {0, 0, 0};
            const Quaternion q = upright ? Quaternion::Euler(0, yaw(rng), 0) : RandomRotation(rng);
            box.axes[0] = q * Vector3::Right();
            box.axes[1] = q * Vector3::Up();
            box.axes[2] = q * Vector3::Forward();
            box.halfExtents = {size(rng), size(rng), size(rng)};
            // Aims up to 2 m off the centre on each axis, so that some casts miss or graze while
            // most still hit.
            Vector3 aimAt = s.centre + Vector3{aim(rng), aim(rng), aim(rng)} * 4;
            if (upright) aimAt.y = 0;  // moving level
            box.direction = aimAt.Normalized();
            box.maxDistance = 10;
            const float expected = FirstContact(box, s);
            ShapeHit hit;
            const bool got = BoxCastShape(box, s, hit);
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(kind) << " case " << i
                                            << " expected " << expected);
            if (expected < 0 || expected == INFINITY) {
                EXPECT_FALSE(got) << hit.distance;
                continue;
            }
            ASSERT_TRUE(got);
            ++hits;
            EXPECT_NEAR(hit.distance, expected, 2e-3f);
            // The normal faces back along the cast, out of the shape.
            EXPECT_LT(Vector3::Dot(hit.normal, box.direction), 1e-3f);
            EXPECT_NEAR(hit.normal.Magnitude(), 1, 1e-3f);
        }
        // Cases without a contact skip the distance checks, so this guards against a run of 80
        // that is nearly all misses.
        EXPECT_GT(hits, 20) << "the cases must mostly hit to mean anything";
    }
}
INSTANTIATE_TEST_SUITE_P(TurnedAnyWayAndUpright, BoxCastAgreement, testing::Bool());

TEST(ShapeQueriesTest, RaysAgreeWithMarchingAndSkipTheShapeTheyStartIn) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> aim(-0.5f, 0.5f), start(-0.3f, 0.3f);
    for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule}) {
        for (int i = 0; i < 80; ++i) {
            const WorldShape s = RandomShape(rng, kind);
            // A point box of zero size marches the ray.
            BoxSweep point;
            // The axes are needed even for a box without size, since the reference projects onto
            // them.
            point.axes[0] = Vector3::Right();
            point.axes[1] = Vector3::Up();
            point.axes[2] = Vector3::Forward();
            point.centre = {start(rng), start(rng), start(rng)};
            // Every fifth case, 16 of the 80 for each kind, starts at the centre. This must come
            // before the direction, which is computed from the start point.
            if (i % 5 == 0) point.centre = s.centre;  // starts inside
            point.direction =
                (s.centre + Vector3{aim(rng), aim(rng), aim(rng)} * 3 - point.centre).Normalized();
            point.maxDistance = 10;
            const float expected = FirstContact(point, s);
            ShapeHit hit;
            const bool got = RaycastShape(s, point.centre, point.direction, 10, hit);
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(kind) << " case " << i);
            if (expected < 0 || expected == INFINITY) {
                EXPECT_FALSE(got);
                continue;
            }
            ASSERT_TRUE(got);
            EXPECT_NEAR(hit.distance, expected, 2e-3f);
            // Measured along the ray, the hit point must lie as far from the start as the reported
            // distance.
            EXPECT_NEAR(Vector3::Dot(hit.point - point.centre, point.direction), hit.distance,
                        1e-3f);
        }
    }
}

}  // namespace
}  // namespace lf
