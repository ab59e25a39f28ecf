/*
 * Drives a Machinegun frame by frame and checks when it fires, how it turns and when it gives up
 * its target, then fires bullets by hand to check what they do on a hit, on a miss and in flight.
 * The gun tests share one scene whose Shooted and LostTarget events feed two counters. The bullet
 * tests build on the same templates but open a scene with a wall and a robot. The last tests open
 * scenes whose guns have a missing or unusable bullet and compare the reported text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/Machinegun.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"

namespace lf {

namespace {

// Written to templates/bullet.json by SetUp and used both by the gun in GUN_SCENE and by Fire. The
// damage of 7 and the lifetime of 1 s are the numbers the bullet tests count with.
const char* const BULLET = R"({"id": "bullet", "name": "Bullet", "layer": "PlayerBullet",
 "components": [
   {"type": "Rigidbody", "useGravity": false, "mass": 0.1, "collisionDetection": "Continuous"},
   {"type": "SphereCollider", "radius": 0.1},
   {"type": "MachinegunBullet", "_damage": 7, "_destroyTime": 1,
    "_impactPrefab": {"template": "templates/impact.json"}}]})";

// A gun at the origin looking along +z, its owner and a target (robots serve
// as both: they are targets that can die).
const char* const GUN_SCENE = R"({"objects": [
  {"id": "owner", "name": "Owner", "position": [0, 0, -5], "components": [{"type": "Player"}]},
  {"id": "target", "name": "Target", "layer": "Enemy", "position": [3, -1, 10.5],
   "components": [{"type": "Player"}]},
  {"id": "gun", "name": "Gun", "components": [
     {"type": "Machinegun", "_shootPoint": {"object": "muzzle"},
      "_muzzleflare": {"template": "templates/flash.json"}, "_lookSpeed": 90,
      "_cooldownTime": 0.5, "_minSpeed": 20, "_maxSpeed": 20,
      "_bullet": {"template": "templates/bullet.json"}, "_shootDistance": 10}],
   "children": [{"id": "muzzle", "name": "Muzzle", "position": [0, 0, 0.5]}]}
]})";

// In GUN_SCENE the target starts out of range: its aim point is at (3, 0, 10.5), about 10.9 m from
// the gun, whose range is 10. A test that wants shots has to call PlaceTarget first.
class MachinegunTest : public test::RobotFixture {
protected:
    // A power of two, so sums of frames are exact: four frames make precisely the 0.5 s cooldown,
    // and the tests can name the very frame of a shot without rounding trouble.
    static constexpr float DT = 0.125f;

    // The templates are written before Open because the scene refers to them. The pointers and
    // subscriptions come after it because they belong to the objects of the opened scene.
    void SetUp() override {
        RobotFixture::SetUp();
        content.Write("templates/bullet.json", BULLET);
        content.Write("templates/impact.json", R"({"name": "Impact"})");
        content.Write("templates/flash.json", R"({"name": "Flash"})");
        Open(GUN_SCENE);
        gun = &Find<Machinegun>("Gun");
        owner = &Find<Player>("Owner");
        target = &Find<Player>("Target");
        owner->Health().AddHealth(10);
        target->Health().AddHealth(10);
        gun->Shooted().Subscribe([this] { ++shots; });
        gun->LostTarget.Subscribe([this] { ++lost; });
    }
    // Puts the target's aim point (1 m above its origin) at the given spot.
    void PlaceTarget(Vector3 aim) { target->GetTransform().SetPosition(aim - Vector3{0, 1, 0}); }
    // Goes through all objects of the scene, not just its roots, and skips those marked destroyed.
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& o : engine->ActiveScene()->Objects())
            if (o->Name() == name && !o->IsDestroyed()) ++n;
        return n;
    }

    Machinegun* gun = nullptr;
    Player* owner = nullptr;
    Player* target = nullptr;
    int shots = 0;
    int lost = 0;
};

TEST_F(MachinegunTest, FiresItsFirstShotInTheFirstFrameTheTargetIsInRange) {
    PlaceTarget({0, 0, 10.01f});
    gun->SetTarget(target, owner);
    // A gun with a target counts as shooting even while the target is out of range and no bullet
    // leaves it.
    EXPECT_TRUE(gun->IsShooting());
    Ticks(4, DT);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(gun->GetTransform().Rotation(), Quaternion::Identity());  // does not turn either

    // The range is measured from the gun, not from the muzzle 0.5 m ahead of it; otherwise the
    // target at 10.01 would already have been hit at from 9.51 m. The limit itself is still in
    // range.
    PlaceTarget({0, 0, 10});  // exactly the range
    Ticks(1, DT);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(Count("Bullet"), 1);
    EXPECT_EQ(Count("Flash"), 1);
    const GameObject* bullet = engine->ActiveScene()->Find("Bullet");
    ASSERT_NE(bullet, nullptr);
    // At 20 m/s a bullet covers 2.5 m in one such frame, so finding it at the muzzle also shows
    // that it does not move in the frame that spawns it.
    EXPECT_TRUE(Approximately(bullet->GetTransform().Position(), Vector3{0, 0, 0.5f}));

    // The cooldown counts from the shot: 0.5 s at 0.125 s a frame.
    Ticks(3, DT);
    EXPECT_EQ(shots, 1);
    Ticks(1, DT);
    EXPECT_EQ(shots, 2);
}

TEST_F(MachinegunTest, TurnsTowardTheTargetAtItsLookSpeed) {
    PlaceTarget({10, 0, 0});  // 90 degrees to the right
    gun->SetTarget(target, owner);
    Ticks(1, DT);
    // One frame at 90 degrees per second turns the gun by 11.25 degrees, far short of the 90 it
    // needs.
    EXPECT_NEAR(Quaternion::Angle(gun->GetTransform().Rotation(), Quaternion::Identity()),
                90 * DT, 1e-3f);
    EXPECT_EQ(shots, 1);  // fires whether or not it faces the target
}

TEST_F(MachinegunTest, ATargetThatDiesStopsTheGunOnceUntilItGetsANewOne) {
    PlaceTarget({0, 0, 5});
    gun->SetTarget(target, owner);
    Ticks(1, DT);
    target->TakeDamage(10);
    // Three frames are shorter than the cooldown, so no second shot was due yet; they are there to
    // show that LostTarget is raised once and not again in each frame.
    Ticks(3, DT);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_EQ(shots, 1);

    // The timer is kept between targets: the next shot waits out the cooldown.
    target->Health().AddHealth(5);
    gun->SetTarget(target, owner);
    // The three frames without a target do not count toward the cooldown. The second shot comes
    // seven frames after the first, not four: three idle frames, then the four that make up 0.5 s.
    Ticks(3, DT);
    EXPECT_EQ(shots, 1);
    Ticks(1, DT);
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(gun->Target(), nullptr);  // the base target is never written by a limb gun
}

TEST_F(MachinegunTest, ADeadOwnerHoldsFire) {
    PlaceTarget({0, 0, 5});
    gun->SetTarget(target, owner);
    // The owner dies before the first frame, so not even the first shot is due. The living target
    // is kept, which is why LostTarget stays silent.
    owner->TakeDamage(10);
    Ticks(4, DT);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(lost, 0);
}

TEST_F(MachinegunTest, AnAimedGunFacesThePointAtOnceAndFiresOnItsCooldown) {
    // Passing a point instead of a target selects the aimed mode, which ignores both the range of
    // 10 and the look speed. Turning around at 90 degrees per second would take 2 s, yet the gun
    // faces the point after one frame.
    gun->SetTarget(Vector3{0, 0, -50});  // behind it and out of range
    EXPECT_TRUE(gun->IsAiming());
    Ticks(1, DT);
    EXPECT_TRUE(Approximately(gun->GetTransform().Forward(), Vector3{0, 0, -1}));
    EXPECT_EQ(shots, 1);
    Ticks(4, DT);
    EXPECT_EQ(shots, 2);
    gun->StopShooting();
    Ticks(4, DT);
    EXPECT_EQ(shots, 2);
    EXPECT_TRUE(gun->IsAiming());  // stays in aimed mode
}

TEST_F(MachinegunTest, AnIdleGunDoesNothing) {
    PlaceTarget({0, 0, 5});
    Ticks(4, DT);
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_EQ(shots, 0);
    gun->StopShooting();
    EXPECT_EQ(lost, 1);  // raised even when it was not shooting
}

// Bullets fired straight at a wall or a damageable thing, or at nothing.
const char* const RANGE_SCENE = R"({"objects": [
  {"id": "wall", "name": "Wall", "position": [0, 0, 6],
   "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
  {"id": "robot", "name": "Robot", "layer": "Enemy", "position": [10, -1, 6],
   "components": [{"type": "Player"}, {"type": "BoxCollider", "size": [2, 4, 1]},
                  {"type": "Rigidbody", "isKinematic": true}]}
]})";

// Uses the templates and counters of MachinegunTest but its own scene. The inherited gun, owner
// and target were looked up in the gun scene, so tests here work with robot and Fire instead.
class MachinegunBulletTest : public MachinegunTest {
protected:
    void SetUp() override {
        MachinegunTest::SetUp();
        Open(RANGE_SCENE, "scenes/range.json");
        robot = &Find<Player>("Robot");
        robot->Health().AddHealth(20);
    }
    // Takes the place of a gun: it spawns the bullet template and sets the velocity itself. The
    // velocity must not be zero, because the starting rotation is derived from it. EXPECT is used
    // because ASSERT needs a function that returns void.
    GameObject& Fire(Vector3 from, Vector3 velocity) {
        auto t = engine->Get<AssetLibrary>().LoadTemplate("templates/bullet.json");
        EXPECT_TRUE(t) << t.Error();
        GameObject& bullet =
            Instantiate(*t.Value()->root, from, Quaternion::LookRotation(velocity));
        bullet.GetComponent<Rigidbody>()->SetVelocity(velocity);
        return bullet;
    }
    Player* robot = nullptr;
};

TEST_F(MachinegunBulletTest, ABulletThatHitsAWallLeavesAnImpactAndHurtsNothing) {
    Fire({0, 0, 0}, {0, 0, 20});
    // Half a second is enough to reach the wall, 5.5 m at 20 m/s being 0.275 s, and is less than
    // the bullet's lifetime of 1 s. A bullet that is gone by now was ended by the hit and not by
    // its age.
    Ticks(30, 1.0f / 60);
    EXPECT_EQ(Count("Bullet"), 0);
    ASSERT_EQ(Count("Impact"), 1);
    const GameObject* impact = engine->ActiveScene()->Find("Impact");
    // The wall is 1 m thick around z = 6, so its near face is at 5.5. The tolerance leaves room
    // for the bullet's radius of 0.1.
    EXPECT_NEAR(impact->GetTransform().Position().z, 5.5f, 0.15f);
    // Its forward axis is the wall's normal, facing back at the shooter.
    EXPECT_TRUE(Approximately(impact->GetTransform().Forward(), Vector3{0, 0, -1}, 1e-3f));
    EXPECT_EQ(robot->Health().Value(), 20);
}

TEST_F(MachinegunBulletTest, ABulletHurtsWhatItHitsOnce) {
    Fire({10, 0, 0}, {0, 0, 20});
    Ticks(30, 1.0f / 60);
    // 20 - 7 = 13; a contact counted twice would leave 6.
    EXPECT_EQ(robot->Health().Value(), 13);
    EXPECT_EQ(Count("Bullet"), 0);
    EXPECT_EQ(Count("Impact"), 1);
}

TEST_F(MachinegunBulletTest, ABulletThatHitsNothingGoesAtTheEndOfItsTime) {
    // At x = -10 the path passes well clear of the wall, which reaches from x = -2 to 2.
    Fire({-10, 0, 0}, {0, 0, 20});
    // Three frames make 0.75 s and the fourth makes exactly the 1 s lifetime, so the bullet has to
    // go in that frame, and without an impact.
    Ticks(3, 0.25f);
    EXPECT_EQ(Count("Bullet"), 1);
    Ticks(1, 0.25f);
    EXPECT_EQ(Count("Bullet"), 0);
    EXPECT_EQ(Count("Impact"), 0);
}

TEST_F(MachinegunBulletTest, ABulletPointsAlongItsFlight) {
    GameObject& bullet = Fire({-10, 0, 0}, {0, 0, 20});
    // The bullet was spawned facing +z; changing its velocity in flight shows that its rotation
    // follows the motion and is not just set at the start.
    bullet.GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});
    Ticks(6, 1.0f / 60);
    EXPECT_TRUE(Approximately(bullet.GetTransform().Forward(), Vector3{1, 0, 0}, 1e-3f));
}

// A gun without its bullet says so once at load and holds fire.
TEST_F(MachinegunTest, AGunWithoutItsBulletIsReportedAndDoesNotFire) {
    engine->GetLog().Clear();
    Open(R"({"objects": [{"id": "gun", "name": "Gun", "components": [
             {"type": "Machinegun", "_shootPoint": {"object": "gun"}, "_cooldownTime": 0.5}]}]})",
         "scenes/nobullet.json");
    EXPECT_NE(LogText().find("scenes/nobullet.json: object \"Gun\": component \"Machinegun\": "
                             "field \"_bullet\": not set"),
              std::string::npos)
        << LogText();
    // This gun comes from the newly opened scene, so it needs its own counter: shots is tied to
    // the gun of GUN_SCENE.
    auto& bare = Find<Machinegun>("Gun");
    int fired = 0;
    bare.Shooted().Subscribe([&] { ++fired; });
    bare.SetTarget(Vector3{0, 0, 5});
    // A working gun would fire in the first of these frames.
    Ticks(3, DT);
    EXPECT_EQ(fired, 0);
}

TEST_F(MachinegunTest, ABulletTemplateThatCannotFlyFailsTheLoadInOneLine) {
    content.Write("templates/rock.json", R"({"id": "rock", "name": "Rock", "components": [
        {"type": "MachinegunBullet"}]})");
    content.Write("scenes/rocks.json", R"({"objects": [{"id": "gun", "name": "Gun", "components": [
        {"type": "Machinegun", "_shootPoint": {"object": "gun"},
         "_bullet": {"template": "templates/rock.json"}}]}]})");
    // Loads the scene through the SceneManager so that the failed result and its text can be
    // inspected. An unset bullet is merely logged, while one that is set but unusable makes the
    // whole load fail.
    auto scene = engine->Get<SceneManager>().LoadFileNow("scenes/rocks.json");
    ASSERT_FALSE(scene);
    EXPECT_NE(scene.Error().find("scenes/rocks.json: object \"Gun\": component \"Machinegun\": "
                                 "field \"_bullet\": templates/rock.json has no damage collider "
                                 "and rigid body at its root"),
              std::string::npos)
        << scene.Error();
}

// A template leaves its outside references to its placements, so only the
// scene that places a gun without a bullet says so.
TEST_F(MachinegunTest, AnUnsetBulletIsReportedWhereTheGunIsPlacedNotInItsTemplate) {
    content.Write("templates/bare_gun.json", R"({"id": "gun", "name": "BareGun", "components": [
        {"type": "Machinegun", "_shootPoint": {"object": "gun"}}]})");
    engine->GetLog().Clear();
    ASSERT_TRUE(engine->Get<AssetLibrary>().LoadTemplate("templates/bare_gun.json"));
    // The log was cleared just before, so an empty text proves that loading the template alone
    // reports nothing.
    EXPECT_EQ(LogText(), "");
    Open(R"({"objects": [{"id": "g", "template": "templates/bare_gun.json"}]})", "scenes/placed.json");
    // The placement gives no name of its own, so the message shows the template's name, BareGun,
    // together with the path of the placing scene.
    EXPECT_NE(LogText().find("scenes/placed.json: object \"BareGun\": component \"Machinegun\": "
                             "field \"_bullet\": not set"),
              std::string::npos)
        << LogText();
}

}  // namespace
}  // namespace lf
