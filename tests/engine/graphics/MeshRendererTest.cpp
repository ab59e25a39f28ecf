/*
 * Checks that a MeshRenderer gets its shape, size and material from scene JSON, that Material
 * assets parse, scroll and report errors, and what a bare renderer holds. The fixture writes
 * material files into a temporary content folder, and the engine's AssetLibrary loads them by name
 * when a scene or a test asks. Materials are shared assets, so renderers only point at them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {
namespace {

class MeshRendererTest : public testing::Test {
protected:
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};

    // Runs before each test, so both files exist before anything is loaded. The two differ in
    // scroll speed, and only FastWater has a pattern.
    void SetUp() override {
        content.Write("assets/materials/FastWater.json", R"({"type": "Material",
          "color": "#2F6FD0", "pattern": "Stripes", "patternColor": [0.6, 0.8, 1],
          "patternScale": 4, "scrollSpeed": [0, 1.5]})");
        content.Write("assets/materials/SlowWater.json",
                      R"({"type": "Material", "color": "#2F6FD0", "scrollSpeed": [0, 0.25]})");
    }
    // The name is relative to the assets folder and has no extension. A failed load is recorded as
    // a test failure and gives null, and so does an asset that isn't a Material, so callers must
    // assert on the pointer.
    const Material* LoadMaterial(const std::string& name) {
        auto asset = engine.Get<AssetLibrary>().LoadAsset(name);
        EXPECT_TRUE(asset) << asset.Error();
        return asset ? dynamic_cast<const Material*>(asset.Value()) : nullptr;
    }
};

TEST_F(MeshRendererTest, AuthoredRendererShowsItsMaterialAndSwapsItAtRunTime) {
    content.Write("scenes/s.json", R"({"objects": [{"id": "w", "name": "Water", "components": [
        {"type": "MeshRenderer", "mesh": "Plane", "size": [8, 1, -3],
         "material": {"asset": "materials/FastWater"}}]}]})");
    // The scene is never handed to the engine. It lives in loaded, and the renderer pointer is
    // good only as long as that does.
    auto loaded = SceneLoader(engine).LoadScene("scenes/s.json");
    ASSERT_TRUE(loaded) << loaded.Error();
    auto* renderer = loaded.Value()->Find("Water")->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Mesh(), PrimitiveType::Plane);
    // The negative depth of -3 becomes 0, while 8 and 1 pass through.
    EXPECT_EQ(renderer->Size(), (Vector3{8, 1, 0}));  // clamped when authored
    const Material* fast = renderer->GetMaterial();
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->Pattern(), MaterialPattern::Stripes);
    EXPECT_FLOAT_EQ(fast->PatternScale(), 4);
    // A colour written without alpha loads as opaque, hence the added FF.
    EXPECT_EQ(fast->GetColor().ToHex(), "#2F6FD0FF");

    const auto* slow = LoadMaterial("materials/SlowWater");
    ASSERT_NE(slow, nullptr);
    renderer->SetMaterial(slow);
    EXPECT_EQ(renderer->GetMaterial(), slow);
    EXPECT_EQ(fast->ScrollSpeed(), (Vector2{0, 1.5f}));  // the shared asset is untouched
}

TEST_F(MeshRendererTest, ScrollWrapsTheTextureOffset) {
    const auto* fast = LoadMaterial("materials/FastWater");
    ASSERT_NE(fast, nullptr);
    // The offset is speed x time with whole turns dropped. At 1.5 per second, 0.5 s gives 0.75, 1
    // s gives 1.5 and so 0.5, and 2 s gives 3 and so 0.
    EXPECT_TRUE(Approximately(fast->TextureOffset(0.5f), {0, 0.75f}));
    EXPECT_TRUE(Approximately(fast->TextureOffset(1), {0, 0.5f}));
    EXPECT_TRUE(Approximately(fast->TextureOffset(2), {0, 0}));
}

TEST_F(MeshRendererTest, BadMaterialsFailWithOneLine) {
    // Each why is a fragment to search for in the message: a pattern without a usable scale, an
    // unknown pattern value and a misspelt field name.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {R"({"type": "Material", "pattern": "Checker", "patternScale": 0})",
         "field \"patternScale\": a pattern needs a scale above 0"},
        {R"({"type": "Material", "pattern": "Dots"})", "unknown value \"Dots\""},
        {R"({"type": "Material", "colour": "#FFFFFF"})", "unknown field"},
    };
    for (const auto& c : cases) {
        // The cases all reuse the path of Bad.json, so each gets an engine with its own library
        // and can't be answered by an asset from an earlier case.
        Engine fresh{EngineOptions{content.Root(), 1, false}};
        content.Write("assets/materials/Bad.json", c.text);
        auto asset = fresh.Get<AssetLibrary>().LoadAsset("materials/Bad");
        ASSERT_FALSE(asset) << c.text;
        EXPECT_NE(asset.Error().find(content.Root() + "/assets/materials/Bad.json"),
                  std::string::npos);
        EXPECT_NE(asset.Error().find(c.why), std::string::npos) << asset.Error();
    }
}

// Plain TEST without the fixture, because a renderer with no assets needs no content folder.
TEST(MeshRendererDefaultsTest, WithoutAMaterialItIsAWhiteBox) {
    Engine engine{EngineOptions{.echoLog = false}};
    MeshRenderer& r = engine.CreateScene().CreateObject("Box").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.Mesh(), PrimitiveType::Box);
    EXPECT_EQ(r.Size(), Vector3::One());
    EXPECT_EQ(r.GetMaterial(), nullptr);
    r.SetEnabled(false);
    EXPECT_FALSE(r.Enabled());
}

}  // namespace
}  // namespace lf
