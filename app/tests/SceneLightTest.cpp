/*
 * Follows light settings from the scene into the frame that the renderer prepares, without drawing
 * anything. Each test adds its objects, and the fixture's Collect runs the gathering step and
 * returns the resulting frame. From there the tests read the sun's direction, the shadow map's
 * view, the choice of a shadow pass and the separate particle lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/SceneRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Lighting.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"

namespace lf {
namespace {

// The GL-free half of the renderer: what a frame's light is worked out to be.
class AppSceneLight : public ::testing::Test {
protected:
    AppSceneLight() {
        engine.Get<Screen>().SetSize(540, 960);
        GameObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 6, -8});
        cam.GetTransform().SetRotation(Quaternion::Euler(20, 0, 0));
        cam.AddComponent<Camera>();
    }
    // The result refers to the renderer's latest frame, so read it before collecting again. No
    // record of drawn renderers is asked for.
    const SceneFrame& Collect() {
        renderer.Collect(engine, 540, 960, nullptr);
        return renderer.LastFrame();
    }

    Engine engine{EngineOptions{"content", 1, false}};
    Scene& scene = engine.CreateScene("world");
    SceneRenderer renderer;
};

TEST_F(AppSceneLight, TheScenesLightingLightsTheFrame) {
    LightSettings dusk;
    dusk.sunElevation = 15;
    dusk.fogEnd = 90;
    scene.CreateObject("Lighting").AddComponent<Lighting>().SetSettings(dusk);
    const SceneFrame& f = Collect();
    EXPECT_FLOAT_EQ(f.light.fogEnd, 90);
    // The elevation is in degrees above the horizon. For a direction of length 1 its height is
    // sin(15), about 0.26.
    EXPECT_NEAR(f.toSun.y, std::sin(15 * Mathf::Deg2Rad), 1e-4f);
    EXPECT_TRUE(f.shadows);
    // The robot's spot in front of the camera is inside the sun's map.
    const Vector3 inMap = f.shadow.viewProjection.MultiplyPoint({0, 0, 4});
    EXPECT_LT(std::fabs(inMap.x), 1);
    EXPECT_LT(std::fabs(inMap.y), 1);
}

TEST_F(AppSceneLight, NoShadowStrengthMeansNoShadowPass) {
    LightSettings flat;
    // A shadow of no strength would change no pixel, so the pass is dropped instead of drawn for
    // nothing.
    flat.shadowStrength = 0;
    scene.CreateObject("Lighting").AddComponent<Lighting>().SetSettings(flat);
    EXPECT_FALSE(Collect().shadows);
}

TEST_F(AppSceneLight, GlowsAndDustGoToTheirOwnPasses) {
    GameObject& sparks = scene.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0, 1, 2});
    sparks.AddComponent<ParticleEffect>();
    GameObject& dust = scene.CreateObject("Dust");
    dust.GetTransform().SetPosition({1, 0.5f, 3});
    // Only the dust sets a blend; the sparks keep the default, which is how the two end up in
    // different lists.
    dust.AddComponent<ParticleEffect>().SetBlend(ParticleBlend::Lit);
    for (int i = 0; i < 6; ++i) engine.Tick(1.0f / 60);
    const SceneFrame& f = Collect();
    ASSERT_FALSE(f.particles.empty());
    ASSERT_FALSE(f.litParticles.empty());
    // The sparks start at x 0 and the dust at x 1. The limits of 0.6 and 0.4 leave room for the
    // drift of a few ticks and still tell them apart.
    EXPECT_LT(f.particles[0].model[12], 0.6f) << "the glows are the sparks'";
    EXPECT_GT(f.litParticles[0].model[12], 0.4f) << "the lit quads are the dust's";
}

}  // namespace
}  // namespace lf
