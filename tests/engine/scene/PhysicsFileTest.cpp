/*
 * Checks how physics.json becomes a layer collision matrix and a gravity vector, and how those
 * reach the engine. Parse works on text with a given layer list, which fixes the index of each
 * name; Load and LoadLayers read from disk. The last tests go through SceneLoader and look at the
 * layers and the PhysicsWorld that result.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/PhysicsFile.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {
namespace {

// The position in this list is the layer number the checks use: Player is 1, PlayerBullet 3 and UI
// 4.
const Layers LAYERS({"Default", "Player", "Enemy", "PlayerBullet", "UI"});

TEST(PhysicsFileTest, IgnoreThenCollideBuildTheMatrix) {
    // The file's own "layers" entry has no effect here, since the list passed in decides the
    // names. "collide" is written before "ignore" yet applied after it, so key order in the file
    // does not matter.
    auto s = PhysicsFile::Parse(R"({
      "layers": ["ignored here"],
      "collide": [["UI", "Player"]],
      "ignore": [["PlayerBullet", "PlayerBullet"], ["PlayerBullet", "Player"], ["UI", "*"]],
      "gravity": [0, -20, 0]})",
                                LAYERS);
    ASSERT_TRUE(s) << s.Error();
    EXPECT_FALSE(s->Collide(3, 3));
    EXPECT_FALSE(s->Collide(1, 3));
    EXPECT_FALSE(s->Collide(3, 1)) << "pairs go both ways";
    EXPECT_TRUE(s->Collide(3, 2));
    EXPECT_FALSE(s->Collide(4, 0));
    EXPECT_FALSE(s->Collide(4, 4));
    EXPECT_TRUE(s->Collide(4, 1)) << "collide comes after ignore";
    EXPECT_TRUE(s->Collide(0, 0));
    // UI ignores everything through "*" and then gets Player back, which leaves bit 1 alone in its
    // mask.
    EXPECT_EQ(s->CollisionMask(4), 1u << 1);
    EXPECT_EQ(s->gravity, (Vector3{0, -20, 0}));
}

TEST(PhysicsFileTest, BadFilesNameTheEntryAtFault) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Byte positions count from 1. The unfinished list has 12 characters, so the fault is at 13,
    // just past the end. In the deep row 11 characters come first and one bracket is already open,
    // so the 256th "[" is the 257th level, at 11 + 256 = 267.
    const std::vector<Case> cases = {
        {R"({"ignore": [["Player", "Water"]]})",
         R"(physics.json: "ignore"[0]: layer "Water" is not in "layers")"},
        {R"({"ignore": [["Player"]]})",
         R"(physics.json: "ignore"[0]: expected a pair of layer names ["A", "B"], got ["Player"])"},
        {R"({"collide": {"Player": "Enemy"}})",
         R"(physics.json: "collide": expected a list of layer pairs)"},
        {R"({"gravity": [0, -9.81]})",
         R"(physics.json: "gravity": expected [x, y, z], got [0,-9.81])"},
        {R"({"ignores": []})", R"(physics.json: unknown key "ignores")"},
        {R"({"layers": [)", R"(physics.json: malformed JSON at byte 13)"},
        {R"({"gravity": [0, -1e39, 0]})",
         R"(physics.json: "gravity": number out of range for a 32-bit float: -1e+39)"},
        {R"({"gravity": [0, -1e999, 0]})", R"(physics.json: a number is too large)"},
        {R"(7)", R"(physics.json: not a JSON object)"},
        {R"({"ignore": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "physics.json: nested deeper than 256 levels at byte 267"},
    };
    for (const Case& c : cases) {
        auto s = PhysicsFile::Parse(c.text, LAYERS);
        ASSERT_FALSE(s) << c.text;
        EXPECT_EQ(s.Error(), c.error);
    }
}

TEST(PhysicsFileTest, TheShippedFileLoads) {
    // The path is relative, so the test must run from the directory that holds the content folder.
    Engine engine(EngineOptions{"content", 1, false});
    const Layers layers = PhysicsFile::LoadLayers("content/physics.json", engine.GetLog());
    auto s = PhysicsFile::Load("content/physics.json", layers);
    ASSERT_TRUE(s) << s.Error();
    // Looks the numbers up by name, so reordering the shipped layers does not break the checks.
    const int player = *layers.NameToLayer("Player"), enemy = *layers.NameToLayer("Enemy");
    const int playerBullet = *layers.NameToLayer("PlayerBullet");
    EXPECT_TRUE(s->Collide(playerBullet, enemy));
    EXPECT_FALSE(s->Collide(playerBullet, player));
    EXPECT_FALSE(s->Collide(playerBullet, playerBullet));
}

// The loader hands the file's layers and settings to the world its colliders make.
TEST(PhysicsFileTest, LoadingAScenePutsTheFileIntoThePhysicsWorld) {
    test::TempContent content;
    content.Write(
        "physics.json",
        R"({"layers": ["Default", "Enemy"], "ignore": [["Enemy", "Enemy"]], "gravity": [0, -3, 0]})");
    content.Write("scenes/x.json", R"({"objects": [{"name": "Crate", "layer": "Enemy"}]})");
    Engine engine(EngineOptions{content.Root(), 1, false});
    auto scene = SceneLoader(engine).LoadScene("scenes/x.json");
    ASSERT_TRUE(scene) << scene.Error();
    // "Enemy" is second in the file's list, hence layer 1.
    EXPECT_EQ(scene.Value()->Roots().at(0)->Layer(), 1);
    const PhysicsWorld& world = engine.Get<PhysicsWorld>();
    EXPECT_FALSE(world.Settings().Collide(1, 1));
    EXPECT_TRUE(world.Settings().Collide(0, 1));
    EXPECT_EQ(world.Gravity(), (Vector3{0, -3, 0}));
}

TEST(PhysicsFileTest, LayersGivenBeforeLoadingAreKept) {
    test::TempContent content;
    content.Write("physics.json", R"({"layers": ["Default", "Enemy"]})");
    content.Write("scenes/x.json", R"({"objects": [{"name": "Crate", "layer": "Water"}]})");
    Engine engine(EngineOptions{content.Root(), 1, false});
    // Must come before the load. The file does not list "Water", so the crate can get layer 1 only
    // from the list provided here.
    engine.Provide(std::make_unique<Layers>(std::vector<std::string>{"Default", "Water"}));
    auto scene = SceneLoader(engine).LoadScene("scenes/x.json");
    ASSERT_TRUE(scene) << scene.Error();
    EXPECT_EQ(scene.Value()->Roots().at(0)->Layer(), 1);
}

}  // namespace
}  // namespace lf
