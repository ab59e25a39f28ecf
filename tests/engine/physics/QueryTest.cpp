/*
 * Checks ray casts, box casts and sphere overlaps against colliders placed so that each answer can
 * be worked out by hand. QueryTest lays out one row along +z, and its tests pick targets from it
 * by mask, reach, start point and trigger flag. Most of them never tick the engine, so a collider
 * has to be found as soon as it is added, whereas a later move is seen only after a sync. The last
 * tests use the plain fixture for very large, distant, scaled and turned colliders.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace lf::test {
namespace {

class QueryTest : public PhysicsFixture {
protected:
    // Along +z: a box at 5 (Enemy), a sphere at 10 (Player), a capsule at 15
    // (Default), all 1 m across; a trigger box at 2.
    QueryTest() {
        // Make places the object before the collider is added, so the shape starts in the right
        // pose without a step. The near surfaces end up at z = 4.5, 9.5, 14.5 and, for the
        // trigger, 1.5.
        box = &Box(Make("Box", {0, 0, 5}, ENEMY), {1, 1, 1});
        sphere = &Sphere(Make("Ball", {0, 0, 10}, PLAYER), 0.5f);
        GameObject& c = Make("Capsule", {0, 0, 15});
        capsule = &c.AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2);
        trigger = &Box(Make("Zone", {0, 0, 2}, TRIGGER), {1, 1, 1}, true);
    }
    LayerMask Mask(std::initializer_list<std::string_view> names) { return world->GetMask(names); }

    // These point at components held by objects in the scene, so they are valid only while those
    // objects live.
    BoxCollider* box;
    SphereCollider* sphere;
    CapsuleCollider* capsule;
    BoxCollider* trigger;
};

TEST_F(QueryTest, RaycastFindsTheNearestHitOnTheMaskAndSkipsTriggersUnlessAsked) {
    struct Case {
        LayerMask mask;
        bool triggers;
        Collider* expected;
        float distance;
    };
    // Each mask peels away nearer shapes: without Enemy the box is skipped and the sphere at 9.5
    // is hit, and without Player the capsule at 14.5. Nothing is on the Bullet layer, so that case
    // expects null, which stands for no hit.
    const std::vector<Case> cases = {
        {LayerMask::Everything(), false, box, 4.5f},
        {LayerMask::Everything(), true, trigger, 1.5f},
        {Mask({"Player", "Default"}), false, sphere, 9.5f},
        {Mask({"Default"}), false, capsule, 14.5f},
        {Mask({"Bullet"}), true, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto hit = world->Raycast({0, 0, 0}, Vector3::Forward(), 100, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // The ray starts at the origin and runs along z, so the hit distance is also the z of the
        // hit point.
        EXPECT_TRUE(Approximately(hit->point, {0, 0, c.distance}));
        EXPECT_TRUE(Approximately(hit->normal, Vector3::Back())) << hit->normal;
    }
    EXPECT_FALSE(world->Raycast({0, 0, 0}, Vector3::Forward(), 4.4f)) << "too short";
    EXPECT_FALSE(world->Raycast({0, 2, 0}, Vector3::Forward(), 100)) << "passes above";
}

TEST_F(QueryTest, ARayStartingInsideAColliderSeesPastIt) {
    // From the middle of each shape the ray finds the next one along, not
    // the one it starts in.
    struct Case {
        Vector3 origin;
        Collider* expected;
    };
    // The way out must not count as a hit: from z = 10.2 the ray leaves the sphere at 10.5 and has
    // to go on to the capsule. The last start is in the capsule's upper part, with nothing behind
    // it.
    const std::vector<Case> cases = {
        {{0, 0, 5}, sphere},
        {{0, 0, 10.2f}, capsule},
        {{0, 0.9f, 15}, nullptr},
    };
    for (const Case& c : cases) {
        auto hit = world->Raycast(c.origin, Vector3::Forward(), 100);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.origin;
            continue;
        }
        ASSERT_TRUE(hit) << c.origin;
        EXPECT_EQ(hit->collider, c.expected);
    }
    // Entering from outside still counts, even from right on the surface.
    auto hit = world->Raycast({0, 0, 4.5f}, Vector3::Forward(), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    // A start exactly on the face counts as outside, so the box is hit at distance 0 instead of
    // being skipped.
    EXPECT_NEAR(hit->distance, 0, 1e-5f);
}

TEST_F(QueryTest, DisabledCollidersAreNeverFound) {
    // Covers both ways to switch a collider off, on the component and through its whole object. No
    // step follows, so the change has to reach the queries at once.
    box->SetEnabled(false);
    sphere->GetGameObject().SetActive(false);
    auto ray = world->Raycast({0, 0, 0}, Vector3::Forward(), 100);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, capsule);
    auto cast = world->BoxCast({0, 0, 0}, {0.2f, 0.2f, 0.2f}, Vector3::Forward(),
                               Quaternion::Identity(), 100);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->collider, capsule);
    // The sphere spans z = 4.5 to 10.5 and would touch both the box and the ball if they were on.
    // After the box is enabled again it is found alone, since the ball's object stays inactive.
    EXPECT_TRUE(world->OverlapSphere({0, 0, 7.5f}, 3).empty());
    box->SetEnabled(true);
    EXPECT_EQ(world->OverlapSphere({0, 0, 7.5f}, 3), std::vector<Collider*>{box})
        << "found again at once";
}

TEST_F(QueryTest, BoxCastStopsWhereTheBoxFirstTouches) {
    struct Case {
        Vector3 centre;
        Quaternion orientation;
        LayerMask mask;
        Collider* expected;
        float distance;
    };
    const float turned = 0.5f * std::sqrt(2.0f);  // half diagonal of a unit square
    // The distance is the gap between facing surfaces: from 0 the cast box's front is at 0.5 and
    // the target's at 4.5, so 4. Turned by 45 degrees, a corner leads by 0.707 and the gap shrinks
    // to 3.793. In the sideways case the near edge is at x = 0.3, where the sphere's surface lies
    // 0.4 before its centre, so 3 - 0.5 - 0.4 = 2.1.
    const std::vector<Case> cases = {
        {{0, 0, 0}, Quaternion::Identity(), LayerMask::Everything(), box, 4},
        {{0, 0, 0}, Quaternion::Euler(0, 45, 0), LayerMask::Everything(), box, 4.5f - turned},
        {{0, 0, 7}, Quaternion::Identity(), LayerMask::Everything(), sphere, 2},
        {{0, 0, 12}, Quaternion::Identity(), LayerMask::Everything(), capsule, 2},
        // Off to the side: the box's corner region meets the sphere's curve.
        {{0.8f, 0, 7},
         Quaternion::Identity(),
         Mask({"Player"}),
         sphere,
         3 - 0.5f - std::sqrt(0.25f - 0.3f * 0.3f)},
        {{0, 0, 0}, Quaternion::Identity(), Mask({"Player", "Default"}), sphere, 9},
        // Overlapping at the start: not a hit; the next thing is.
        {{0, 0, 5.2f}, Quaternion::Identity(), LayerMask::Everything(), sphere, 3.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre);
        auto hit = world->BoxCast(c.centre, {0.5f, 0.5f, 0.5f}, Vector3::Forward(), c.orientation,
                                  20, c.mask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    }
    // The box is 4 away, so a reach of 3.9 must find nothing.
    EXPECT_FALSE(world->BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::Forward(),
                                Quaternion::Identity(), 3.9f))
        << "stops short";
    auto withTrigger = world->BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Vector3::Forward(),
                                      Quaternion::Identity(), 20, LayerMask::Everything(), true);
    ASSERT_TRUE(withTrigger);
    EXPECT_EQ(withTrigger->collider, trigger);
    EXPECT_TRUE(Approximately(withTrigger->normal, Vector3::Back()));
}

TEST_F(QueryTest, OverlapSphereReturnsEveryColliderItTouches) {
    // The sphere reaches exactly to 5.5 and 9.5, the box's back and the ball's front, so bare
    // touching counts. The vectors are compared in order, which also fixes the box before the
    // sphere.
    EXPECT_EQ(world->OverlapSphere({0, 0, 7.5f}, 2.0f), (std::vector<Collider*>{box, sphere}));
    EXPECT_EQ(world->OverlapSphere({0, 0, 7.5f}, 1.9f), std::vector<Collider*>{})
        << "just short of both";
    EXPECT_EQ(world->OverlapSphere({0, 0, 7.5f}, 2.0f, Mask({"Player"})),
              std::vector<Collider*>{sphere});
    EXPECT_EQ(world->OverlapSphere({0, 1.2f, 15}, 0.25f), std::vector<Collider*>{capsule})
        << "the capsule's rounded end";
    EXPECT_EQ(world->OverlapSphere({0, 0, 2}, 0.1f), std::vector<Collider*>{});
    EXPECT_EQ(world->OverlapSphere({0, 0, 2}, 0.1f, LayerMask::Everything(), true),
              std::vector<Collider*>{trigger});
}

TEST_F(QueryTest, QueriesSeeTheLastStepUntilTransformsAreSynced) {
    // Puts the current poses into the world, so the move on the next line is a change it has not
    // seen. The first ray still finds the face at 4.5; after the sync it is at 3 - 0.5 = 2.5.
    Step();
    box->GetTransform().SetPosition({0, 0, 3});
    auto before = world->Raycast({0, 0, 0}, Vector3::Forward(), 100);
    ASSERT_TRUE(before);
    EXPECT_NEAR(before->distance, 4.5f, 1e-4f);
    world->SyncTransforms();
    auto after = world->Raycast({0, 0, 0}, Vector3::Forward(), 100);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->distance, 2.5f, 1e-4f);
}

// Big things (ground, walls) and far things sit in other grids than the
// small ones near the query; all must be found.
TEST_F(PhysicsFixture, QueriesFindBigAndFarColliders) {
    Collider& ground = Box(Make("Ground", {0, -0.5f, 0}), {1000, 1, 1000});
    Collider& wall = Box(Make("Wall", {0, 5, 40}, ENEMY), {12, 10, 1});
    Collider& post = Box(Make("Post", {-3, 1, 300}, PLAYER), {0.5f, 2, 0.5f});
    Box(Make("Near", {1, 1, 3}), {1, 1, 1});
    auto down = world->Raycast({7, 5, -2}, Vector3::Down());
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, &ground);
    EXPECT_NEAR(down->distance, 5, 1e-4f);
    auto ahead = world->BoxCast({2, 3, 0}, {0.5f, 0.5f, 0.5f}, Vector3::Forward(),
                                Quaternion::Identity(), 100, world->GetMask({"Enemy"}));
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider, &wall);
    // The wall's near face is at z = 39.5 and the cast box reaches 0.5 ahead of its centre.
    EXPECT_NEAR(ahead->distance, 39, 1e-3f);
    const Vector3 from{0, 1, 0};
    // The direction is about 300 long and the reach is infinite, so the query must not depend on a
    // unit direction or a finite end. The mask keeps the ground out, which matters because the ray
    // aims at the foot of the post.
    auto far =
        world->Raycast(from, Vector3{-3, 0, 300} - from, INFINITY, world->GetMask({"Player"}));
    ASSERT_TRUE(far);
    EXPECT_EQ(far->collider, &post);
    // Both spheres lie wholly inside their collider, so an overlap does not need the surface to be
    // crossed.
    EXPECT_EQ(world->OverlapSphere({-3, 1, 300}, 0.1f), (std::vector<Collider*>{&post}));
    EXPECT_EQ(world->OverlapSphere({0, -0.2f, 0}, 0.1f), (std::vector<Collider*>{&ground}));
}

TEST_F(PhysicsFixture, CollidersFollowScaleRotationAndCentre) {
    GameObject& parent = Make("Parent", {10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene().CreateObject("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 1, 0});
    auto& c = child.AddComponent<BoxCollider>();
    c.SetCenter({1, 0, 0});
    c.SetSize({1, 2, 1});
    // The parent's scale of 2 applies to the child's offset, the collider's centre and its size: x
    // is 10 + 2 * 1 = 12, y is 2 * 1 = 2, and the half sizes 0.5, 1, 0.5 double to 1, 2, 1.
    const Bounds b = c.Bounds();
    EXPECT_TRUE(Approximately(b.center, {12, 2, 0})) << b.center;
    EXPECT_TRUE(Approximately(b.extents, {1, 2, 1})) << b.extents;
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    // Carries the new rotation into the world before the ray is cast. The quarter turn about z
    // swaps the x and y extents.
    Step();
    const Bounds turned = c.Bounds();
    EXPECT_TRUE(Approximately(turned.extents, {2, 1, 1})) << turned.extents;
    auto hit = world->Raycast({turned.center.x, -10, turned.center.z}, Vector3::Up(), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &c);
    // The ray starts at y = -10 below the middle of the bounds, so this ties the shape that
    // queries see to the box that Bounds reports.
    EXPECT_NEAR(hit->distance, turned.Min().y + 10, 1e-3f);
}

}  // namespace
}  // namespace lf::test
