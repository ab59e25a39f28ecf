/*
 * Checks how layer names turn into mask bits, and how colliders and bodies written in scene JSON
 * are validated and loaded. The mask test needs only a fixed layer table. The load tests write
 * physics.json into a temporary content folder, create the engine on it, then pass scene files
 * through SceneLoader and look at the error text or at what a ray finds in the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {
namespace {

// A layer's bit is its place in this list, so reordering it breaks the expected masks: Player is
// bit 1 and UI bit 4, which gives 0b10010.
const Layers LAYERS({"Default", "Player", "Enemy", "PlayerBullet", "UI"});

TEST(LayerMaskTest, NamesBecomeBitsAndUnknownNamesAreReported) {
    EXPECT_EQ(LayerMask::GetMask(LAYERS, {"Player", "UI"}).Bits(LAYERS), 0b10010u);
    // Built without a layer table, so the names are resolved only when Bits, Contains or Check is
    // given one. That is why a bad name shows up in Check and not here.
    const LayerMask named = LayerMask::Named({"Enemy", "Nowhere"});
    EXPECT_EQ(named.Bits(LAYERS), 0b100u) << "an unknown name adds nothing";
    EXPECT_TRUE(named.Contains(LAYERS, 2));
    EXPECT_FALSE(named.Contains(LAYERS, 1));
    EXPECT_EQ(named.Check(LAYERS), R"(layer "Nowhere" is not defined in physics.json)");
    EXPECT_EQ(LayerMask::Named({"UI"}).Check(LAYERS), "");
    EXPECT_EQ(LayerMask::Everything().Bits(LAYERS), ~0u);
    EXPECT_EQ(LayerMask().Bits(LAYERS), 0u);
}

class PhysicsLoadTest : public ::testing::Test {
protected:
    test::TempContent content;
    // Declared after the content folder, so it is destroyed first, while the folder still exists.
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // Has to be in place before the engine is created. It defines Enemy but not Ghost, which
        // the layer error below relies on.
        content.Write("physics.json", R"({"layers": ["Default", "Enemy"]})");
        engine = std::make_unique<Engine>(EngineOptions{content.Root(), 1, false});
    }
    // Returns an empty string when the scene loads and the error text otherwise. The same file is
    // overwritten on each call, and a loaded scene is dropped on return.
    std::string Load(const std::string& text) {
        content.Write("scenes/x.json", text);
        auto scene = SceneLoader(*engine).LoadScene("scenes/x.json");
        return scene ? "" : scene.Error();
    }
};

TEST_F(PhysicsLoadTest, BadColliderFieldsFailTheLoadWithOneLine) {
    const std::string f = content.Root() + "/scenes/x.json";
    struct Case {
        const char* component;
        std::string error;
    };
    const std::vector<Case> cases = {
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})",
         R"(: object "Crate": component "BoxCollider": field "size": must not be negative)"},
        {R"({"type": "SphereCollider", "radius": -0.5})",
         R"(: object "Crate": component "SphereCollider": field "radius": must not be negative)"},
        {R"({"type": "CapsuleCollider", "height": -1})",
         R"(: object "Crate": component "CapsuleCollider": field "height": must not be negative)"},
        {R"({"type": "CapsuleCollider", "axis": 3})",
         R"(: object "Crate": component "CapsuleCollider": field "axis": must be 0 (x), 1 (y) or 2 (z))"},
        {R"({"type": "Rigidbody", "mass": 0})",
         R"(: object "Crate": component "Rigidbody": field "mass": must be above 0)"},
        {R"({"type": "Rigidbody", "collisionDetection": "Sometimes"})", ""},
    };
    for (const Case& c : cases) {
        const std::string error =
            Load(std::string(R"({"objects": [{"name": "Crate", "components": [)") + c.component +
                 "]}]}");
        // An empty expected text means that the load must fail but the wording is left open.
        if (c.error.empty()) {
            EXPECT_NE(error, "") << c.component;
            continue;
        }
        EXPECT_EQ(error, f + c.error);
    }
    // The layer belongs to the object, so this message has no component part.
    EXPECT_EQ(
        Load(
            R"({"objects": [{"name": "Crate", "layer": "Ghost", "components": [{"type": "BoxCollider"}]}]})"),
        f + R"(: object "Crate": field "layer": layer "Ghost" is not defined in physics.json)");
}

TEST_F(PhysicsLoadTest, AuthoredCollidersAndBodiesLoadIntoTheWorld) {
    const std::string error = Load(R"({"objects": [
      {"name": "Crate", "layer": "Enemy", "position": [0, 0, 5], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": false},
        {"type": "Rigidbody", "isKinematic": true, "collisionDetection": "Continuous"}]}]})");
    ASSERT_EQ(error, "");
    content.Write("scenes/y.json", R"({"objects": [
      {"name": "Crate", "layer": "Enemy", "position": [0, 0, 5], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0]}]}]})");
    auto scene = SceneLoader(*engine).LoadScene("scenes/y.json");
    ASSERT_TRUE(scene) << scene.Error();
    Scene& active = engine->SetActiveScene(std::move(scene.Value()));
    // No frame is ticked in this test, so the roots are finished by hand before the world is
    // queried.
    for (GameObject* root : active.Roots()) active.FinishConstruction(*root);
    auto& world = engine->Get<PhysicsWorld>();
    auto hit = world.Raycast({0, 1, 0}, Vector3::Forward(), 10, world.GetMask({"Enemy"}));
    ASSERT_TRUE(hit);
    // The box is centred at z = 5 with size 2, so its near face is at z = 4.
    EXPECT_NEAR(hit->distance, 4, 1e-4f);
}

}  // namespace
}  // namespace lf
