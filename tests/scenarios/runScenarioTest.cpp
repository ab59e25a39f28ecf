// Plays the run of the real level scenes headless: the garage through taps, the
// battle button, then the robot walking, steered and firing through the same
// mouse input a player uses, and meeting level 1's enemies.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/player/AttackMover.h"
#include "game/player/DownMover.h"
#include "game/player/Health.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"
#include "game/player/PlayerDestroyer.h"
#include "game/player/PlayerMover.h"
#include "game/player/PlayerWin.h"
#include "game/player/StateMachine.h"
#include "game/weapons/Aim.h"
#include "game/weapons/AimShooting.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/GrenadeBullet.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/weapons/RocketLauncher.h"
#include "game/weapons/Weapon.h"
#include "game/world/Enemy.h"

namespace lf {
namespace {

// Something to shoot at that never falls, for the guns' own tests.
class Dummy final : public Behaviour, public ITarget, public IDamageable {
public:
    bool IsDied() const override { return _health.Value() <= 0; }
    Vector3 Position() const override { return GetTransform().Position() + Vector3{0, 1, 0}; }
    lf::Health& Health() override { return _health; }
    void TakeDamage(int damage) override {
        _health.TakeDamage(damage);
        if (_health.Value() <= 0) Die();
    }
    void Die() override { Died.Raise(*this); }

private:
    lf::Health _health{1000};
};

class RunScenario : public test::GarageSceneFixture {
protected:
    // A robot of Leg_1, Body_1, Head_1 and Arm_1: one gun on the head, two on
    // the arms, one on the body.
    void DressAndStart(int level) {
        Store().SetInt("Head_1", 1);
        Store().SetInt("Arm_1", 1);
        Load(level);
        TapShopButton<LegButton>();
        TapItem<LegButton>(0);
        TapShopButton<BodyButton>();
        TapItem<BodyButton>(0);
        TapShopButton<HeadButton>();
        TapItem<HeadButton>(0);
        TapShopButton<ArmButton>();
        TapItem<ArmButton>(0);
        ASSERT_TRUE(BattleWidget().IsClickable());
        Tap(BattleWidget());
        ASSERT_NE(Get<StateMachine>().Current(), nullptr);
    }
    Vector3 Where() { return Robot().GetTransform().Position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    Input& Mouse() { return engine.Get<Input>(); }
    // The limb guns that are worn.
    std::vector<Weapon*> WornGuns() {
        std::vector<Weapon*> out;
        for (const auto& gun : Get<PlayerWeaponsHolder>().AutomaticWeapons())
            if (gun && gun->GetGameObject().ActiveInHierarchy()) out.push_back(gun.Get());
        return out;
    }
    // A box on the enemies' layer, its near face across the track.
    Dummy& PlaceTarget(Vector3 at, Vector3 size) {
        GameObject& o = ActiveScene().CreateObject("Target");
        o.SetLayer(*engine.Get<Layers>().NameToLayer("Enemy"));
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o.AddComponent<Dummy>();
    }
};

TEST_F(RunScenario, TheRobotWalksIsSteeredToABorderKeepsItsLineAndShoots) {
    DressAndStart(1);
    ASSERT_EQ(WornGuns().size(), 4u);

    // Leg_1 walks at 4 m/s.
    const Vector3 start = Where();
    Frames(60);
    EXPECT_NEAR(Where().z - start.z, 4.0f, 1e-3f);
    EXPECT_EQ(Where().x, start.x);

    // A drag to the right: 4 m/s sideways while the button is held, up to the border.
    Mouse().SetPointerPosition({540, 900});
    Mouse().PressPointer();
    Frames(1);
    Mouse().SetPointerPosition({560, 900});
    Frames(1);
    EXPECT_NEAR(Where().x, 4 * FRAME, 1e-4f);
    Frames(70);
    EXPECT_EQ(Where().x, 3.5f);
    Frames(20);
    EXPECT_EQ(Where().x, 3.5f);
    Mouse().ReleasePointer();
    Frames(30);
    EXPECT_EQ(Where().x, 3.5f);

    // A target straight ahead in range; target detection's part is played here.
    Dummy& target = PlaceTarget({3.5f, 0, Where().z + 14}, {2, 4, 1});
    for (Weapon* gun : WornGuns()) gun->SetTarget(&target, &Robot());
    Frames(60);
    const int taken = 1000 - target.Health().Value();
    // Four guns, a shot each 0.25 s, 5 damage a bullet: up to 80 in one second.
    EXPECT_GT(taken, 0);
    EXPECT_EQ(taken % 5, 0);
    EXPECT_GE(taken, 4 * 5 * 2);
    EXPECT_LE(taken, 80);
}

TEST_F(RunScenario, InTheAimingLevelTheCrosshairShowsAfterTheLandingAndTheGunsFireUnderIt) {
    DressAndStart(3);
    EXPECT_TRUE(Robot().IsAiming());
    Frames(2);  // the drop lands on the track
    EXPECT_TRUE(Object("Hud/Crosshair").ActiveSelf());
    EXPECT_TRUE(Get<AimShooting>().CanShoot());
    Frames(90);  // the run camera has taken over

    Dummy& wall = PlaceTarget({0, 3, Where().z + 12}, {8, 6, 1});
    Frames(1);
    const float startX = Where().x;
    Mouse().SetPointerPosition({540, 900});
    Mouse().PressPointer();
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Mouse().SetPointerPosition({540.0f + 2 * i, 900.0f + i});
        Frames(1);
    }
    // Every gun has the point under the crosshair, on the wall's near face.
    const Vector2 at = Get<Aim>().Position();
    const Ray ray = Get<Camera>().ScreenPointToRay(at);
    auto hit = engine.Get<PhysicsWorld>().Raycast(ray.origin, ray.direction,
                                                  std::numeric_limits<float>::max(),
                                                  engine.Get<PhysicsWorld>().GetMask({"Enemy"}));
    ASSERT_TRUE(hit) << at << " " << ray.origin << " " << ray.direction << " " << Where();
    for (Weapon* gun : WornGuns()) {
        EXPECT_TRUE(gun->IsAiming());
        EXPECT_LT(Vector3::Distance(gun->TargetPosition(), hit->point), 0.5f);
    }
    EXPECT_NEAR(hit->point.z, wall.GetTransform().Position().z - 0.5f, 1e-3f);
    Frames(40);
    EXPECT_GT(1000 - wall.Health().Value(), 0);
    EXPECT_EQ(Where().x, startX);  // drags aim, they do not steer
    Mouse().ReleasePointer();
    Frames(1);
    for (Weapon* gun : WornGuns()) EXPECT_FALSE(gun->IsShooting());
}

// The robot's states as the level ships them: walking, a fall into a pit
// (here the floor taken away), death after the authored delay, vanishing.
TEST_F(RunScenario, ThePitFallsTheRobotToItsDeathAndItVanishes) {
    DressAndStart(1);
    StateMachine& machine = Get<StateMachine>();
    EXPECT_EQ(machine.Current(), Robot().GetComponent<PlayerMover>());
    Frames(30);
    Object("Track/Floor").SetActive(false);
    Robot().Fall();
    Frames(1);
    EXPECT_EQ(machine.Current(), Robot().GetComponent<DownMover>());
    const float y = Where().y;
    Frames(60);
    EXPECT_LT(Where().y, y - 1);
    EXPECT_TRUE(Object("Robot/Model").ActiveSelf());
    Frames(31);  // 1.5 s after the fall
    EXPECT_TRUE(Robot().IsDied());
    EXPECT_EQ(machine.Current(), Robot().GetComponent<PlayerDestroyer>());
    EXPECT_FALSE(Object("Robot/Model").ActiveSelf());
}

TEST_F(RunScenario, AWinStandsTheRobotStillAndStopsItsGuns) {
    DressAndStart(1);
    Dummy& target = PlaceTarget({0, 0, Where().z + 10}, {2, 4, 1});
    for (Weapon* gun : WornGuns()) gun->SetTarget(&target, &Robot());
    Frames(10);
    Robot().Win();
    Frames(1);
    EXPECT_EQ(Get<StateMachine>().Current(), Robot().GetComponent<PlayerWin>());
    const Vector3 at = Where();
    Frames(30);
    EXPECT_EQ(Where(), at);
    for (Weapon* gun : WornGuns()) EXPECT_FALSE(gun->IsShooting());
}

// Level 1's enemies: two soldiers and then a tank in the robot's way.
// The guns take the nearest first, the soldiers fire back, the wallet takes
// exactly the awards of what dies, and at the tank the robot stops, closes
// in and strikes until it is gone, then walks on.
TEST_F(RunScenario, TheRobotMeetsSoldiersAndATankKillsThemAndIsPaidTheirAwards) {
    DressAndStart(1);
    Object("RocketLesson").SetActive(false);  // the lesson has a scenario of its own
    Enemy& first = *Object("Soldier1").GetComponent<Enemy>();
    Enemy& second = *Object("Soldier2").GetComponent<Enemy>();
    Enemy& tank = *Object("Tank1").GetComponent<Enemy>();
    // Past the level's world: gears, a mine and a barricade shot down.
    while (Where().z < 60) Frames(1);
    ASSERT_FALSE(Robot().IsDied());
    const int startMoney = TheWallet().Money();
    const int robotHealth = Robot().Health().Value();
    int enemyShots = 0;
    for (Enemy* e : {&first, &second, &tank}) e->Shooted.Subscribe([&] { ++enemyShots; });
    std::vector<const Enemy*> deaths;
    int paidAtDeaths = 0;
    for (Enemy* e : {&first, &second, &tank})
        e->Died.Subscribe([&, e](IDamageable&) {
            deaths.push_back(e);
            paidAtDeaths += e->Award();
        });
    struct Blow {
        float z;
        bool closingIn;
    };
    std::vector<Blow> blows;
    Get<Attacker>().Attacked.Subscribe([&](float speed) {
        EXPECT_FLOAT_EQ(speed, 1.15f);
        blows.push_back({Where().z, dynamic_cast<AttackMover*>(Get<StateMachine>().Current()) != nullptr});
    });

    // The first soldier is seen first and every gun takes it: the second is
    // untouched until it falls.
    while (first.Target() == nullptr && Where().z < 90) Frames(1);
    ASSERT_EQ(first.Target(), &Robot());
    int frames = 0;
    while (!first.IsDied() && ++frames < 60 * 10) Frames(1);
    ASSERT_TRUE(first.IsDied());
    EXPECT_EQ(second.Health().Value(), 30);
    EXPECT_EQ(second.Target(), &Robot());

    frames = 0;
    while (!tank.IsDied() && ++frames < 60 * 20) Frames(1);
    ASSERT_TRUE(tank.IsDied()) << "tank health " << tank.Health().Value() << " at z " << Where().z;
    EXPECT_EQ(deaths, (std::vector<const Enemy*>{&first, &second, &tank}));
    EXPECT_EQ(paidAtDeaths, 15 + 15 + 60);
    EXPECT_EQ(TheWallet().Money(), startMoney + paidAtDeaths);
    EXPECT_GT(enemyShots, 0);
    EXPECT_LT(Robot().Health().Value(), robotHealth);
    EXPECT_FALSE(Robot().IsDied());

    // The tank stood in the way: the robot stopped short of it, closed in to
    // its legs' striking range and struck.
    ASSERT_FALSE(blows.empty());
    for (const Blow& b : blows) {
        EXPECT_TRUE(b.closingIn);
        EXPECT_LE(Vector3::Distance(tank.Position(), {0, 0, b.z}), 2.5f + 1e-3f) << b.z;
    }
    EXPECT_LT(Where().z, tank.GetTransform().Position().z);

    // Nothing near any more: it walks on.
    const float stoppedAt = Where().z;
    Frames(60);
    EXPECT_GT(Where().z, stoppedAt + 3);
}

// The rocket button on level 1's run screen, tapped like a player: the rocket
// goes after the nearer of two soldiers standing close and its blast kills
// both in one frame; the ring fills over the reload, in which a tap does nothing.
TEST_F(RunScenario, ARocketFromItsButtonKillsTwoSoldiersWithItsSplash) {
    DressAndStart(1);
    for (Weapon* gun : WornGuns()) gun->GetGameObject().SetActive(false);  // only the rocket kills
    auto soldier = engine.Get<AssetLibrary>().LoadTemplate("templates/enemies/soldier.json");
    ASSERT_TRUE(soldier) << soldier.Error();
    const float z = Where().z + 8;
    Enemy& near = *Instantiate(*soldier.Value()->root, {-0.8f, 0, z}, Quaternion::Euler(0, 180, 0))
                       .GetComponent<Enemy>();
    Enemy& far = *Instantiate(*soldier.Value()->root, {1.2f, 0, z + 2}, Quaternion::Euler(0, 180, 0))
                      .GetComponent<Enemy>();
    Frames(2);
    ASSERT_EQ(near.Target(), &Robot());  // both seen
    ASSERT_EQ(far.Target(), &Robot());
    const int money = TheWallet().Money();
    int frame = 0;
    std::vector<int> deaths;
    for (Enemy* e : {&near, &far}) e->Died.Subscribe([&](IDamageable&) { deaths.push_back(frame); });
    RocketLauncher& launcher = *Get<PlayerWeaponsHolder>().RocketLauncher();
    int shots = 0;
    launcher.Shooted().Subscribe([&] { ++shots; });

    GameObject& button = Object("LevelScreens/RunScreen/RocketButton");
    Tap(button);
    ASSERT_EQ(shots, 1);
    const Image& ring = *Object("LevelScreens/RunScreen/RocketButton/Ring").GetComponent<Image>();
    EXPECT_LT(ring.FillAmount(), 0.1f);
    while (deaths.size() < 2 && ++frame < 120) Frames(1);
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_EQ(deaths[0], deaths[1]);  // one blast
    EXPECT_EQ(TheWallet().Money(), money + 15 + 15);
    EXPECT_NE(ActiveScene().Find("RocketExplosion"), nullptr);

    Tap(button);  // still reloading
    EXPECT_EQ(shots, 1);
    Frames(4 * 60);
    EXPECT_FLOAT_EQ(ring.FillAmount(), 1);
    Tap(button);
    EXPECT_EQ(shots, 2);
}

TEST_F(RunScenario, LevelTwosLauncherWaitsOneCooldownThenLobsAGrenadeAtTheRobot) {
    DressAndStart(2);
    EXPECT_TRUE(ActiveScene().FindObjectsOfType<GrenadeBullet>().empty());
    // Its cooldown is 5 s: nothing before it, one grenade right after.
    Frames(290);
    EXPECT_TRUE(ActiveScene().FindObjectsOfType<GrenadeBullet>().empty());
    Frames(20);
    EXPECT_EQ(ActiveScene().FindObjectsOfType<GrenadeBullet>().size(), 1u);
}

}  // namespace
}  // namespace lf
