/*
 * Checks the scenery that reacts to the start of a level: helicopters that rise and vanish, and
 * water that changes its material. Nothing moves until StartLevel is called, after which the tests
 * step time in frames of 0.25 s and compare positions or materials with worked-out values. Three
 * helicopters differ in duration and tilt, so one scene covers the normal, the instant and the
 * rotated case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "game/core/Game.h"
#include "game/world/WorldFixture.h"

namespace lf {
namespace {

class PropsTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Written before the level opens, because its water refers to both materials by asset
        // name.
        content.Write("assets/materials/fast.json", R"({"type": "Material", "color": "#2060FF"})");
        content.Write("assets/materials/slow.json", R"({"type": "Material", "color": "#103080"})");
        OpenLevel(R"(
          {"id": "heli", "name": "Heli", "position": [0, 5, 30], "components": [
             {"type": "Helicopter", "_game": {"object": "game"}, "_upDistance": 8, "_duration": 2}]},
          {"id": "tilted", "name": "Tilted", "position": [0, 5, 30], "rotation": [0, 0, 90],
           "components": [
             {"type": "Helicopter", "_game": {"object": "game"}, "_upDistance": 8, "_duration": 1}]},
          {"id": "parked", "name": "Parked", "position": [0, 5, 30], "components": [
             {"type": "Helicopter", "_game": {"object": "game"}, "_upDistance": 8, "_duration": 0}]},
          {"id": "water", "name": "Water", "components": [
             {"type": "MeshRenderer", "mesh": "Plane", "material": {"asset": "materials/slow"}},
             {"type": "MaterialSwaper", "_game": {"object": "game"}, "_delay": 0.5,
              "_slowWaterMat": {"asset": "materials/slow"},
              "_fastWaterMat": {"asset": "materials/fast"}}]})");
        game = &Find<Game>("Game");
        robotPlayer->Health().AddHealth(1);
        Frames(1);
    }
    // Find gives null for an unknown name, so the name must exist in the scene. Deactivated
    // objects are still found, which the checks after a departure need.
    GameObject& Object(const std::string& name) { return *engine->ActiveScene()->Find(name); }
    const Material* Water() { return Find<MeshRenderer>("Water").GetMaterial(); }
    // Tests compare the result with the renderer's material by address, so they rely on the
    // library handing out one shared object per asset.
    const Material* Asset(const std::string& name) {
        return dynamic_cast<const Material*>(
            engine->Get<AssetLibrary>().LoadAsset("materials/" + name).Value());
    }

    Game* game = nullptr;
};

TEST_F(PropsTest, TheHelicopterWaitsForTheStartThenRisesAndIsRemoved) {
    Frames(4);
    EXPECT_EQ(Object("Heli").GetTransform().Position(), (Vector3{0, 5, 30}));
    game->StartLevel();
    Frames(4);  // 1 s of 2
    // Half of the 2 s gives half of the 8 units: 5 + 4 = 9.
    EXPECT_NEAR(Object("Heli").GetTransform().Position().y, 9, 1e-4);
    // 1.75 s in all, one frame short of the end.
    Frames(3);
    EXPECT_TRUE(Object("Heli").ActiveSelf());
    Frames(1);
    EXPECT_FALSE(Object("Heli").ActiveSelf());
    // A timed move ends without its final step.
    EXPECT_LT(Object("Heli").GetTransform().Position().y, 13);
}

TEST_F(PropsTest, WithNoDurationTheHelicopterGoesAtOnceWithoutMoving) {
    game->StartLevel();
    // Checked with no frame in between: a duration of 0 finishes inside StartLevel.
    EXPECT_FALSE(Object("Parked").ActiveSelf());
    EXPECT_EQ(Object("Parked").GetTransform().Position(), (Vector3{0, 5, 30}));
}

TEST_F(PropsTest, ATiltedHelicopterRisesAlongItsOwnUp) {
    game->StartLevel();
    Frames(2);  // half of 1 s
    const Vector3 p = Object("Tilted").GetTransform().Position();
    // A turn of 90 degrees about z points the object's up along -x. Half of the 8 units then moves
    // x from 0 to -4 and leaves y at 5.
    EXPECT_NEAR(p.x, -4, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
}

TEST_F(PropsTest, TheWaterFlowsFastInTheMenuAndSlowsAfterTheStart) {
    // The scene gives the renderer the slow material, so the fast one has already been put on by
    // the component.
    EXPECT_EQ(Water(), Asset("fast"));
    game->StartLevel();
    Frames(1);
    // 0.25 s of the 0.5 s delay has passed; the next frame completes it.
    EXPECT_EQ(Water(), Asset("fast"));
    Frames(1);
    EXPECT_EQ(Water(), Asset("slow"));
}

}  // namespace
}  // namespace lf
