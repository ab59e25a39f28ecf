/*
 * Checks that world and local poses agree through a hierarchy with turns and uneven scale. The
 * fixture builds a three-level chain, and tests set a pose in one space and read it in the other,
 * reparent, move about different axes and look children up by path. Pose comparisons go through
 * Near, since the results carry rounding error.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/math/Quaternion.h"

namespace lf::test {
namespace {

// Relative past a length of one: floats far out carry less after the point.
testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    // For (100, -40, 3), about 107.7 long, this allows roughly 0.0108; near the origin it stays at
    // 0.0001.
    const float eps = 1e-4f * std::max(1.0f, expected.Magnitude());
    if (Approximately(actual, expected, eps)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not near " << expected;
}

testing::AssertionResult Near(Quaternion actual, Quaternion expected) {
    if (Approximately(actual, expected, 1e-4f)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not near " << expected;
}

// A child under a moved, turned and unevenly scaled parent, under a
// grandparent that is moved and turned too.
class CoreTransform : public EngineFixture {
protected:
    // The references below are initialised before this body runs, though they are written after
    // it.
    CoreTransform() {
        grandparent.SetPosition({-4, 1, 2});
        grandparent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalPosition({1, 2, 3});
        parent.SetLocalRotation(Quaternion::Euler(30, 45, 60));
        parent.SetLocalScale({2, 3, 0.5f});
    }
    Transform& Make(const char* name, Transform* under) {
        return scene().CreateObject(name, under).GetTransform();
    }

    // Keep this order: members are initialised as declared, and each of the next two takes the
    // address of the one before.
    Transform& grandparent = Make("grandparent", nullptr);
    Transform& parent = Make("parent", &grandparent);
    Transform& child = Make("child", &parent);
};

TEST_F(CoreTransform, KnownPlacementUnderATurnedScaledParent) {
    Transform& root = Make("root", nullptr);
    root.SetPosition({1, 0, 0});
    root.SetRotation(Quaternion::Euler(0, 90, 0));
    root.SetLocalScale({2, 2, 2});
    Transform& leaf = Make("leaf", &root);
    leaf.SetLocalPosition({0, 0, 1});
    // Scaled to (0, 0, 2), turned to (2, 0, 0), moved to (3, 0, 0).
    EXPECT_TRUE(Near(leaf.Position(), {3, 0, 0}));
    EXPECT_TRUE(Near(leaf.Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(leaf.LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(root.InverseTransformPoint({3, 0, 0}), {0, 0, 1}));
}

TEST_F(CoreTransform, WorldAndLocalRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7.5f, 0.25f, 12}, {100, -40, 3}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p);
        EXPECT_TRUE(Near(parent.TransformPoint(parent.InverseTransformPoint(p)), p));
        EXPECT_TRUE(Near(parent.InverseTransformPoint(parent.TransformPoint(p)), p));
        child.SetPosition(p);
        EXPECT_TRUE(Near(child.Position(), p));
        // Setting a world position has to store the local one that the parent maps back to it.
        EXPECT_TRUE(Near(child.LocalPosition(), parent.InverseTransformPoint(p)));
        EXPECT_TRUE(Near(parent.InverseTransformDirection(parent.TransformDirection(p)), p));
    }
    const Quaternion turns[] = {Quaternion::Identity(), Quaternion::Euler(10, 20, 30),
                                Quaternion::Euler(-80, 170, 5)};
    for (const Quaternion& q : turns) {
        SCOPED_TRACE(testing::Message() << q);
        child.SetRotation(q);
        EXPECT_TRUE(Near(child.Rotation(), q));
        EXPECT_TRUE(Near(child.Forward(), q * Vector3::Forward()));
        EXPECT_TRUE(Near(parent.Rotation() * child.LocalRotation(), q));
    }
    // Child and grandparent are unscaled, so the parent's scale comes through as it is, whatever
    // the child's turn.
    EXPECT_TRUE(Near(child.LossyScale(), {2, 3, 0.5f}));
}

TEST_F(CoreTransform, SetParentKeepsTheWorldPoseUnlessToldNot) {
    // Detached first, so the pose set next is world and local at once and the reparenting has to
    // work out a new local one.
    child.SetParent(nullptr);
    child.SetPosition({5, -1, 2});
    child.SetRotation(Quaternion::Euler(15, -30, 45));
    child.SetParent(&parent);
    EXPECT_TRUE(Near(child.Position(), {5, -1, 2}));
    EXPECT_TRUE(Near(child.Rotation(), Quaternion::Euler(15, -30, 45)));
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.ChildCount(), 1u);

    // Back to the root keeps it too.
    child.SetParent(nullptr);
    EXPECT_TRUE(Near(child.Position(), {5, -1, 2}));
    EXPECT_TRUE(Near(child.LocalPosition(), {5, -1, 2}));
    EXPECT_EQ(parent.ChildCount(), 0u);

    // Not keeping it keeps the local pose instead.
    child.SetParent(&parent, false);
    EXPECT_TRUE(Near(child.LocalPosition(), {5, -1, 2}));
    EXPECT_TRUE(Near(child.Position(), parent.TransformPoint({5, -1, 2})));
}

TEST_F(CoreTransform, SetParentRefusesCycles) {
    // Both calls must leave the tree as it was; in a loop, walking up to a root would not end.
    grandparent.SetParent(&child);
    grandparent.SetParent(&grandparent);
    EXPECT_EQ(grandparent.Parent(), nullptr);
    EXPECT_TRUE(child.IsChildOf(grandparent));
    EXPECT_FALSE(grandparent.IsChildOf(child));
    EXPECT_EQ(&child.Root(), &grandparent);
}

TEST_F(CoreTransform, MovesAndTurnsInItsOwnOrTheWorldsAxes) {
    Transform& t = Make("t", nullptr);
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    // In its own axes by default: after the turn, its forward is the world's right.
    t.Translate({0, 0, 1});
    EXPECT_TRUE(Near(t.Position(), {1, 0, 0}));
    t.Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(t.Position(), {1, 0, 1}));

    t.Rotate({90, 0, 0});  // pitch about its own right axis, which is the world's back
    EXPECT_TRUE(Near(t.Forward(), Vector3::Down()));
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    t.Rotate({90, 0, 0}, Space::World);  // about the world's right axis
    EXPECT_TRUE(Near(t.Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(t.Up(), Vector3::Forward()));

    // Aims from its own position, so just the direction matters; it also brings up back to the
    // world's up, which the turn before had tipped forward.
    t.LookAt(t.Position() + Vector3{0, 0, -3});
    EXPECT_TRUE(Near(t.Forward(), Vector3::Back()));
    EXPECT_TRUE(Near(t.Up(), Vector3::Up()));
}

TEST_F(CoreTransform, FindsChildrenByPath) {
    Make("leaf", &child);
    // Relative to the transform asked, whose own name is left out.
    EXPECT_EQ(grandparent.Find("parent/child/leaf"), &child.GetChild(0));
    EXPECT_EQ(grandparent.Find("parent/nobody"), nullptr);
    EXPECT_EQ(scene().Find("grandparent/parent/child"), &child.GetGameObject());
    // The scene takes a full path from a root or the bare name of a nested object.
    EXPECT_EQ(scene().Find("child"), &child.GetGameObject());
    EXPECT_EQ(child.GetGameObject().Path(), "grandparent/parent/child");
}

}  // namespace
}  // namespace lf::test
