#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/MoverOptions.h"
#include "game/weapons/DetectorFixture.h"
#include "game/world/AttackHelicopter.h"

namespace lf {
namespace {

class TargetDetectorTest : public test::DetectorFixture {
protected:
    // The gun's forward axis, flat.
    static Vector3 Facing(const Machinegun& gun) { return gun.GetTransform().Forward(); }
    // Whether the gun looks at the point, within a degree.
    static bool Faces(const Machinegun& gun, Vector3 point) {
        const Vector3 to = point - gun.GetTransform().Position();
        return Vector3::Angle(Facing(gun), to) < 1;
    }
};

TEST_F(TargetDetectorTest, AnEnemyThatEntersIsListedEngagedAndGivenToEveryGun) {
    int lost = 0;
    left->LostTarget.Subscribe([&] { ++lost; });
    Enemy& soldier = Place("Soldier", {-4, 0, 12});
    Enemy& far = Place("Vehicle", {4, 0, 30});  // outside the volume
    Step();
    ASSERT_EQ(detector->Targets().size(), 1u);
    EXPECT_EQ(soldier.Target(), robot);
    EXPECT_EQ(far.Target(), nullptr);
    EXPECT_TRUE(left->IsShooting());
    EXPECT_TRUE(right->IsShooting());
    Ticks(4, DT);
    EXPECT_TRUE(Faces(*left, soldier.Position()));
    EXPECT_TRUE(Faces(*right, soldier.Position()));
    EXPECT_EQ(lost, 0);
}

// Each gun takes the target nearest to itself, and on a tie the one listed first.
TEST_F(TargetDetectorTest, EachGunTakesTheNearestListedTargetAndTheFirstOnATie) {
    Enemy& westFirst = Place("Soldier", {-5, 0, 10});
    Step();
    Enemy& westTie = Place("Soldier", {-5, 0, 10});
    Enemy& east = Place("Soldier", {5, 0, 10});
    Step();
    ASSERT_EQ(detector->Targets().size(), 3u);
    Ticks(4, DT);
    EXPECT_TRUE(Faces(*left, westFirst.Position()));
    EXPECT_TRUE(Faces(*right, east.Position()));
    EXPECT_EQ(detector->GetClosestTarget({-5, 1, 0}), &westFirst);
    EXPECT_NE(detector->GetClosestTarget({-5, 1, 0}), &westTie);
}

// Both guns on one soldier: when it dies each moves on to the next nearest
// before the next frame, so neither reports a lost target.
TEST_F(TargetDetectorTest, WhenTheGunsTargetDiesEveryGunMovesOnInTheSameFrame) {
    int lost = 0;
    left->LostTarget.Subscribe([&] { ++lost; });
    right->LostTarget.Subscribe([&] { ++lost; });
    Enemy& near = Place("Soldier", {0, 0, 6});
    Enemy& next = Place("Vehicle", {3, 0, 16});
    Step();
    Ticks(2, DT);
    ASSERT_TRUE(Faces(*left, near.Position()));
    near.TakeDamage(20);
    EXPECT_EQ(detector->Targets().size(), 1u);
    Ticks(4, DT);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(left->IsShooting());
    EXPECT_TRUE(Faces(*left, next.Position()));
    EXPECT_TRUE(Faces(*right, next.Position()));

    // The last one dies: nothing is listed, each gun finds its target dead and stops.
    next.TakeDamage(20);
    Ticks(1, DT);
    EXPECT_EQ(lost, 2);
    EXPECT_FALSE(left->IsShooting());
    EXPECT_FALSE(right->IsShooting());
}

// Two colliders put it on the list twice, but one death pays once and takes
// both entries off.
TEST_F(TargetDetectorTest, ATargetWithTwoCollidersIsListedTwiceAndPaysOnce) {
    CountMoney();
    Enemy& tank = Place("Vehicle", {0, 0, 10});
    GameObject& tankObject = tank.GetGameObject();
    tankObject.AddComponent<BoxCollider>().SetSize({2, 1, 3});
    Step();
    EXPECT_EQ(detector->Targets().size(), 2u);
    tank.TakeDamage(20);
    EXPECT_EQ(paid, 5);
    EXPECT_TRUE(detector->Targets().empty());
    tank.Die();  // raised again: nobody is listening any more
    EXPECT_EQ(paid, 5);
}

TEST_F(TargetDetectorTest, ThingsThatAreNotDamageableTargetsAreIgnored) {
    GameObject& crate = engine->ActiveScene()->CreateObject("Crate");
    crate.SetLayer(*engine->Get<Layers>().NameToLayer("Obstacle"));
    crate.GetTransform().SetPosition({0, 0, 5});
    crate.AddComponent<BoxCollider>();
    Step();
    EXPECT_TRUE(detector->Targets().empty());
    EXPECT_FALSE(left->IsShooting());
}

TEST_F(TargetDetectorTest, EverySearchOnAnEmptyListFindsNothing) {
    const Vector3 at{0, 1, 0};
    EXPECT_EQ(detector->GetClosestTarget(at), nullptr);
    EXPECT_EQ(detector->GetClosetEnemy(at), nullptr);
    EXPECT_EQ(detector->GetEnemyTarget(at), nullptr);
    EXPECT_EQ(detector->GetMaxHealthTarget(at), nullptr);
}

TEST_F(TargetDetectorTest, TheClosestEnemyIsAVehicleAheadEvenWhenASoldierIsNearer) {
    Enemy& soldier = Place("Soldier", {0, 0, 3});
    Enemy& helicopter = Place("AttackHelicopter", {0, 4, 14});
    Enemy& tank = Place("Vehicle", {2, 0, 15});
    Step();
    EXPECT_EQ(detector->GetClosetEnemy({0, 1, 0}), &helicopter);  // a helicopter counts as a vehicle
    helicopter.TakeDamage(20);
    tank.TakeDamage(20);
    EXPECT_EQ(detector->GetClosetEnemy({0, 1, 0}), &soldier);
    // Once passed, the soldier is no longer a candidate here, but still the closest.
    robot->GetTransform().SetPosition({0, 0, 5});
    EXPECT_EQ(detector->GetClosetEnemy({0, 1, 5}), nullptr);
    EXPECT_EQ(detector->GetClosestTarget({0, 1, 5}), &soldier);
}

TEST_F(TargetDetectorTest, TheEnemyTargetDependsOnTheNearEnemyFlag) {
    Enemy& soldier = Place("Soldier", {0.3f, 0, 3});  // in the enemy box's way
    Enemy& tank = Place("Vehicle", {0, 0, 12});
    Enemy& helicopter = Place("AttackHelicopter", {0, 4, 6});
    auto& wall = PlaceOther<test::Wall>("Wall", {0, 0, 9});
    Step();
    ASSERT_EQ(detector->Targets().size(), 4u);

    // An enemy near: vehicles first, and a helicopter is not one here.
    Ticks(1, DT);
    ASSERT_TRUE(Find<MoverOptions>("Robot").IsNearEnemy());
    EXPECT_EQ(detector->GetEnemyTarget({0, 1, 0}), &tank);
    tank.TakeDamage(20);
    EXPECT_EQ(detector->GetEnemyTarget({0, 1, 0}), &soldier);

    // Nothing near: only the others ahead count (the helicopter, the wall).
    soldier.TakeDamage(20);
    Ticks(1, DT);
    ASSERT_FALSE(Find<MoverOptions>("Robot").IsNearEnemy());
    EXPECT_EQ(detector->GetEnemyTarget({0, 1, 0}), &helicopter);
    helicopter.TakeDamage(20);
    EXPECT_EQ(detector->GetEnemyTarget({0, 1, 0}), &wall);
    robot->GetTransform().SetPosition({0, 0, 10});
    EXPECT_EQ(detector->GetEnemyTarget({0, 1, 10}), nullptr);
}

TEST_F(TargetDetectorTest, TheMaxHealthTargetIsTheFirstHealthiestEnemyElseTheNearestOther) {
    Enemy& a = Place("Soldier", {-3, 0, 10});
    Enemy& b = Place("Vehicle", {3, 0, 10});
    auto& wall = PlaceOther<test::Wall>("Wall", {0, 0, 15});
    Step();
    EXPECT_EQ(detector->GetMaxHealthTarget({0, 1, 0}), &a);  // a tie: the first listed
    b.Health().AddHealth(1);
    EXPECT_EQ(detector->GetMaxHealthTarget({0, 1, 0}), &b);
    // Enemies at 0 are never chosen; the wall is the nearest other.
    a.Health().TakeDamage(20);
    b.Health().TakeDamage(30);
    EXPECT_EQ(detector->GetMaxHealthTarget({0, 1, 0}), &wall);
}

TEST_F(TargetDetectorTest, AListedTargetThatDiesPaysItsAwardOnce) {
    CountMoney();
    auto& wall = PlaceOther<test::Wall>("Wall", {0, 0, 8});
    Step();
    wall.TakeDamage(10);
    EXPECT_EQ(paid, 7);
    Ticks(1, DT);
    // One never listed pays nothing.
    Place("Soldier", {0, 0, 40}).TakeDamage(20);
    EXPECT_EQ(paid, 7);
}

TEST_F(TargetDetectorTest, TheFightListsTheMonsterAloneAndClearedEnemiesStillPay) {
    CountMoney();
    int lostTarget = 0;
    Enemy& soldier = Place("Soldier", {0, 0, 8});
    soldier.TargetLost.Subscribe([&] { ++lostTarget; });
    Step();
    auto& monster = PlaceOther<test::TestMonster>("Monster", {0, 0, 60}, "Default");
    robot->Fight(monster);
    EXPECT_EQ(lostTarget, 1);
    EXPECT_EQ(soldier.Target(), nullptr);
    ASSERT_EQ(detector->Targets().size(), 1u);
    EXPECT_EQ(detector->GetClosestTarget({0, 1, 0}), &monster);
    soldier.TakeDamage(20);  // rocket splash, say
    EXPECT_EQ(paid, 5);
    monster.TakeDamage(50);
    EXPECT_EQ(paid, 105);
    EXPECT_TRUE(detector->Targets().empty());
}

TEST_F(TargetDetectorTest, AFallClearsTheListAndADeathOnlyTellsTheEnemies) {
    Enemy& soldier = Place("Soldier", {0, 0, 8});
    Step();
    robot->Die();
    EXPECT_EQ(soldier.Target(), nullptr);
    EXPECT_EQ(detector->Targets().size(), 1u);
    robot->Fall();
    EXPECT_TRUE(detector->Targets().empty());
}

TEST_F(TargetDetectorTest, InAnAimingLevelTheGunsAreLeftAlone) {
    Open(std::string(test::DETECTOR_SCENE).replace(std::string(test::DETECTOR_SCENE).find("\"Player\"}"),
                                                   9, "\"Player\", \"_isAiming\": true}"),
         "scenes/aiming.json");
    robot = &Find<Player>("Robot");
    detector = &Find<TargetDetector>("Robot/Detector");
    left = &Find<Machinegun>("Robot/LeftGun");
    ASSERT_TRUE(robot->IsAiming());
    CountMoney();
    Enemy& soldier = Place("Soldier", {0, 0, 8});
    Step();
    EXPECT_EQ(detector->Targets().size(), 1u);
    EXPECT_EQ(soldier.Target(), robot);
    EXPECT_FALSE(left->IsShooting());
    soldier.TakeDamage(20);
    EXPECT_EQ(paid, 5);
}


// Two bullets reach a soldier with one bullet's health left in the same step:
// the second finds it gone, and its award is paid once.
TEST_F(TargetDetectorTest, ATargetHitByManyBulletsAsItDiesPaysOnce) {
    content.Write("templates/round.json", R"({"name": "Round", "layer": "PlayerBullet", "components": [
        {"type": "Rigidbody", "useGravity": false, "mass": 0.05, "collisionDetection": "Continuous"},
        {"type": "SphereCollider", "radius": 0.05}, {"type": "MachinegunBullet", "_damage": 20}]})");
    CountMoney();
    int died = 0;
    Enemy& soldier = Place("Soldier", {0, 0, 10});
    soldier.Died.Subscribe([&](IDamageable&) { ++died; });
    Step();
    auto round = engine->Get<AssetLibrary>().LoadTemplate("templates/round.json");
    ASSERT_TRUE(round) << round.Error();
    for (float x : {-0.3f, 0.0f, 0.3f}) {
        GameObject& b = Instantiate(*round.Value()->root, {x, 1, 8}, Quaternion::Identity());
        b.GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
    }
    Ticks(20, 1.0f / 60);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(paid, 5);
    EXPECT_TRUE(detector->Targets().empty());
}

}  // namespace
}  // namespace lf
