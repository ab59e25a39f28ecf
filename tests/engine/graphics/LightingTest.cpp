/*
 * Checks that a Lighting component read from scene JSON supplies what Lighting::Current returns,
 * and that defaults stand in when none is active. Load splices the given fields into a one-object
 * scene file, loads it and makes it the engine's active scene. Bad fog ranges stop the load, while
 * other values out of range are clamped.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/Lighting.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {
namespace {

class LightingTest : public testing::Test {
protected:
    // Declared before the engine, which needs its root path. Members are destroyed in reverse, so
    // the folder object outlives the engine.
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};

    // Takes bare JSON fields without the outer braces. On failure it returns null and leaves the
    // reason in error, and on success error is empty.
    Scene* Load(const std::string& lighting) {
        content.Write("scenes/s.json", R"({"objects": [{"id": "l", "name": "Lighting",
            "components": [{"type": "Lighting", )" +
                                           lighting + "}]}]}");
        auto loaded = SceneLoader(engine).LoadScene("scenes/s.json");
        error = loaded ? "" : loaded.Error();
        if (!loaded) return nullptr;
        // The scene is moved into the engine before its roots are finished, so the returned
        // pointer refers to the engine's scene and not to the loader's result.
        Scene& scene = engine.SetActiveScene(std::move(loaded.Value()));
        for (GameObject* root : scene.Roots()) scene.FinishConstruction(*root);
        return &scene;
    }
    std::string error;
};

TEST_F(LightingTest, AScenesLightingIsWhatTheRendererDrawsWith) {
    ASSERT_NE(Load(R"("sunElevation": 30, "sunColor": "#FF0000", "fogStart": 10,
                      "fogEnd": 40, "shadowStrength": 0.5)"),
              nullptr)
        << error;
    const LightSettings s = Lighting::Current(engine);
    EXPECT_FLOAT_EQ(s.sunElevation, 30);
    EXPECT_EQ(s.sunColor.ToHex(), "#FF0000FF");
    EXPECT_FLOAT_EQ(s.fogStart, 10);
    EXPECT_FLOAT_EQ(s.fogEnd, 40);
    EXPECT_FLOAT_EQ(s.shadowStrength, 0.5f);
    EXPECT_FLOAT_EQ(s.sunIntensity, LightSettings{}.sunIntensity) << "unnamed fields keep defaults";
}

TEST_F(LightingTest, WithoutAnEnabledLightingTheDefaultsHold) {
    EXPECT_FLOAT_EQ(Lighting::Current(engine).sunElevation, LightSettings{}.sunElevation);
    Scene* scene = Load(R"("sunElevation": 20)");
    ASSERT_NE(scene, nullptr) << error;
    GameObject* object = scene->Find("Lighting");
    // No tick follows either switch: Current must reflect the object's state at the moment it is
    // asked.
    object->SetActive(false);
    EXPECT_FLOAT_EQ(Lighting::Current(engine).sunElevation, LightSettings{}.sunElevation);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(Lighting::Current(engine).sunElevation, 20);
}

TEST_F(LightingTest, FogThatEndsBeforeItStartsIsALoadError) {
    // A start of 50 with an end of 20 can't be mended by clamping one field, so the load is
    // refused and the message must name both component and field.
    EXPECT_EQ(Load(R"("fogStart": 50, "fogEnd": 20)"), nullptr);
    EXPECT_NE(error.find("Lighting"), std::string::npos) << error;
    EXPECT_NE(error.find("fogEnd"), std::string::npos) << error;
}

TEST_F(LightingTest, AuthoredValuesAreClampedIntoTheirRange) {
    // Here the scene still loads: 2 comes down to 1 and -10 comes up to 1.
    ASSERT_NE(Load(R"("shadowStrength": 2, "sunElevation": -10)"), nullptr) << error;
    EXPECT_FLOAT_EQ(Lighting::Current(engine).shadowStrength, 1);
    EXPECT_FLOAT_EQ(Lighting::Current(engine).sunElevation, 1) << "the sun stays above the horizon";
}

}  // namespace
}  // namespace lf
