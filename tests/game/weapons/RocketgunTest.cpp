/*
 * Runs a two-muzzle gun in quarter-second frames and checks when it fires, what it spawns and how
 * its rockets move. SetUp prepares a rocket template, opens the scene and counts shots through the
 * gun's event. A test then either hands the gun a player target and its owner, which starts the
 * shooting by itself, or calls StartShooting and aims at a bare point; the first gives homing
 * rockets, the second pushed ones.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/player/Player.h"
#include "game/weapons/RocketFixture.h"
#include "game/weapons/Rocketgun.h"

namespace lf {

namespace {

// A rocket gun with two muzzles at the origin looking along +z, its owner
// and a target 10 m ahead.
const char* const GUN_SCENE = R"({"objects": [
  {"id": "owner", "name": "Owner", "position": [0, 0, -5], "components": [{"type": "Player"}]},
  {"id": "target", "name": "Target", "position": [0, -1, 10], "components": [{"type": "Player"}]},
  {"id": "gun", "name": "Gun", "components": [
     {"type": "Rocketgun", "_shootPoints": [{"object": "left"}, {"object": "right"}],
      "_muzzleflare": {"template": "templates/flash.json"}, "_lookSpeed": 90,
      "_cooldownTime": 1, "_minSpeed": 50, "_maxSpeed": 50,
      "_bullet": {"template": "templates/still_rocket.json"}}],
   "children": [{"id": "left", "name": "Left", "position": [-0.5, 0, 0.5]},
                {"id": "right", "name": "Right", "position": [0.5, 0, 0.5]}]}
]})";

class RocketgunTest : public test::RocketFixture {
protected:
    // A quarter second is exact in binary, so four frames add up to the 1 s cooldown without
    // rounding.
    static constexpr float DT = 0.25f;

    void SetUp() override {
        RocketFixture::SetUp();
        // No flight of its own, so the push alone moves a rocket without a target.
        content.Write("templates/still_rocket.json", R"({"name": "Rocket", "layer": "Debris",
          "components": [
            {"type": "Rigidbody", "useGravity": false, "mass": 1},
            {"type": "SphereCollider", "radius": 0.1},
            {"type": "RocketProjectile", "_layerMask": {"layers": ["Enemy"]}}]})");
        // The template has to exist by now: loading the scene resolves _bullet and fails on an
        // unsuitable one.
        Open(GUN_SCENE);
        gun = &Find<Rocketgun>("Gun");
        owner = &Find<Player>("Owner");
        target = &Find<Player>("Target");
        // The scene gives neither player any health; 10 is also what kills the target later.
        owner->Health().AddHealth(10);
        target->Health().AddHealth(10);
        gun->Shooted().Subscribe([this] { ++shots; });
    }

    Rocketgun* gun = nullptr;
    Player* owner = nullptr;
    Player* target = nullptr;
    int shots = 0;
};

TEST_F(RocketgunTest, FiresOneCooldownOfInRangeTimeAfterItGetsATarget) {
    gun->SetTarget(target, owner);
    EXPECT_TRUE(gun->IsShooting());
    EXPECT_EQ(gun->Target(), nullptr);  // the base target stays empty
    // Four frames bring the clock to exactly 1 s, which does not fire yet; the fifth frame does.
    Ticks(4, DT);
    EXPECT_EQ(shots, 0);
    Ticks(1, DT);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(Count("Rocket"), 2);  // one from each muzzle
    EXPECT_EQ(Count("Flash"), 2);
}

TEST_F(RocketgunTest, OutOfRangeTheClockStandsAndTheGunDoesNotTurn) {
    target->GetTransform().SetPosition({20, -1, 20});  // 28 m: beyond 25
    gun->SetTarget(target, owner);
    // Two seconds are twice the cooldown and enough for the 45 degree turn at 90 a second, so a
    // running clock or a turning gun would show.
    Ticks(8, DT);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(gun->GetTransform().Rotation(), Quaternion::Identity());
    target->GetTransform().SetPosition({0, -1, 10});
    // The full cooldown is due again, since none of the time out of range counted.
    Ticks(4, DT);
    EXPECT_EQ(shots, 0);
    Ticks(1, DT);
    EXPECT_EQ(shots, 1);
}

TEST_F(RocketgunTest, WithoutATargetPushesItsRocketsStraightOutOfEachMuzzle) {
    gun->StartShooting();
    gun->SetTarget(Vector3{0, 0, 10});  // aimed straight ahead, no target
    Ticks(3, DT);                       // twice the frame time a frame: fires at half its cooldown
    ASSERT_EQ(shots, 1);
    Ticks(1, DT);  // the push acts in the next physics step
    for (const auto& o : engine->ActiveScene()->Objects()) {
        if (o->Name() != "Rocket") continue;
        const Vector3 velocity = o->GetComponent<Rigidbody>()->Velocity();
        EXPECT_GT(velocity.z, 0);
        // The muzzles sit at x -0.5 and 0.5, so rockets converging on the aim point would drift
        // sideways.
        EXPECT_NEAR(velocity.x, 0, 1e-4f);
        EXPECT_NEAR(velocity.y, 0, 1e-4f);
    }
    Ticks(1, DT);
    EXPECT_EQ(shots, 2);
}

TEST_F(RocketgunTest, GivesItsTargetToEachRocket) {
    gun->SetTarget(target, owner);
    Ticks(5, DT);
    target->Health().TakeDamage(10);  // the rockets fly on along their last way
    int rockets = 0;
    for (const auto& o : engine->ActiveScene()->Objects()) {
        if (o->Name() != "Rocket" || o->IsDestroyed()) continue;
        ++rockets;
        EXPECT_EQ(o->GetComponent<Rigidbody>()->Velocity(), Vector3::Zero());  // homing, not pushed
    }
    // Without this count the loop would also pass with no rocket at all.
    EXPECT_EQ(rockets, 2);
}

TEST_F(RocketgunTest, ARocketTemplateWithoutItsRocketFailsTheLoad) {
    content.Write("templates/plain.json",
                  R"({"name": "Plain", "components": [{"type": "Rigidbody"}]})");
    std::string scene = GUN_SCENE;
    // 27 is the length of the replaced path; the new template has a rigid body but no
    // RocketProjectile.
    scene.replace(scene.find("templates/still_rocket.json"), 27, "templates/plain.json");
    content.Write("scenes/bad.json", scene);
    auto loaded = engine->Get<SceneManager>().LoadFileNow("scenes/bad.json");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find("_bullet"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find("has no rocket and rigid body"), std::string::npos)
        << loaded.Error();
}

}  // namespace

}  // namespace lf
