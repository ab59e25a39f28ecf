/*
 * Checks matrix building against independent answers: the engine's own transform hierarchy, known
 * camera-space points and the planes of a view frustum. Points go in through MultiplyPoint3x4 for
 * placement and view matrices, and through MultiplyPoint once a projection is involved. The last
 * test chains projection and view, then inverts the product to get the starting points back.
 */
#include <gtest/gtest.h>

#include "app/Matrix4.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {
namespace {

TEST(AppMatrix4, TrsAgreesWithTheTransformHierarchy) {
    Engine engine(EngineOptions{"content", 1, false});
    Scene& scene = engine.CreateScene();
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(10, 70, -20));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0.5f, -1, 4});
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, -30, 45));

    const Transform& p = parent.GetTransform();
    const Transform& c = child.GetTransform();
    // The parent stands on the left, so a point passes through the child first. The child's origin
    // becomes (0.5, -1, 4), which the parent then scales to (1, -2, 8) before turning and moving
    // it.
    const Matrix4 world = Matrix4::TRS(p.LocalPosition(), p.LocalRotation(), p.LocalScale()) *
                          Matrix4::TRS(c.LocalPosition(), c.LocalRotation(), c.LocalScale());
    for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-2, 3, 0.5f}})
        EXPECT_TRUE(Approximately(world.MultiplyPoint3x4(point), c.TransformPoint(point), 1e-4f));
}

TEST(AppMatrix4, ViewPutsWhatTheCameraFacesInFront) {
    const Quaternion look = Quaternion::LookRotation({1, -1, 1});
    const Vector3 eye{5, 5, -5};
    const Matrix4 view = Matrix4::View(eye, look);
    EXPECT_TRUE(Approximately(view.MultiplyPoint3x4(eye), Vector3::Zero(), 1e-4f));
    // View space looks along +z here, so three units ahead must come out as z = 3, not -3.
    const Vector3 ahead = view.MultiplyPoint3x4(eye + (look * Vector3::Forward()) * 3);
    EXPECT_TRUE(Approximately(ahead, {0, 0, 3}, 1e-4f));
    const Vector3 above = view.MultiplyPoint3x4(eye + look * Vector3::Up());
    EXPECT_TRUE(Approximately(above, {0, 1, 0}, 1e-4f));
}

TEST(AppMatrix4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const Matrix4 proj = Matrix4::Perspective(60, 0.5f, 0.3f, 100);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1, 1e-3f);
    // The top edge of a 60-degree view at distance d is d * tan(30) up.
    const float d = 10, top = d * std::tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(proj.MultiplyPoint({0, top, d}).y, 1, 1e-4f);
    // The aspect is width over height: at depth 10 the top edge is about 5.77 up, and the side
    // edge half of that, about 2.89, across.
    EXPECT_NEAR(proj.MultiplyPoint({top * 0.5f, 0, d}).x, 1, 1e-4f);
}

TEST(AppMatrix4, InverseUndoesAViewProjection) {
    const Matrix4 vp = Matrix4::Perspective(50, 0.56f, 0.3f, 500) *
                       Matrix4::View({3, 8, -12}, Quaternion::Euler(25, -10, 0));
    const Matrix4 inv = Matrix4::Inverse(vp);
    // The tolerance is wider than in the other tests because depths from 0.3 to 500 are squeezed
    // unevenly into -1..1, and the inverse magnifies the rounding.
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-5, 0.5f, 40}})
        EXPECT_TRUE(Approximately(inv.MultiplyPoint(vp.MultiplyPoint(p)), p, 1e-2f));
}

}  // namespace
}  // namespace lf
