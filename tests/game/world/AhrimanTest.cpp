/*
 * Takes a flying monster through its fight: the announced fight flies it to its point, the robot's
 * own fight lets its gun open fire after a delay, and its death clip switches it off. SetUp opens
 * the scene, gives the robot health, starts the level and runs one frame before a test acts.
 * Damage goes in through the body's MonsterCollider, which passes it on to the monster.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/Ahriman.h"
#include "game/world/AnimatorMonsterController.h"
#include "game/world/MonsterFixture.h"
#include "game/weapons/Machinegun.h"

namespace lf {
namespace {

// The flying monster high above the track, its fight point 20 m ahead of it
// and lower, its body 1 m below its origin; the scene's cue takes it off at
// the fight's announcement and sets it on the robot at the robot's fight.
const char* const FLY_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"},
      "_player": {"object": "robot", "component": "Player"}},
     {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4, "_maxCircledLevel": 10},
     {"type": "FlyMonsterFight", "_ahriman": {"object": "ahriman", "component": "Ahriman"},
      "_game": {"object": "game", "component": "Game"},
      "_player": {"object": "robot", "component": "Player"}}]},
  {"id": "robot", "name": "Robot", "layer": "Player", "components": [{"type": "Player"}]},
  {"id": "fight_point", "name": "FightPoint", "position": [0, 6, 20]},
  {"id": "ahriman", "name": "Ahriman", "position": [0, 16, 40], "components": [
     {"type": "Ahriman", "_health": 100, "_model": {"object": "model"}, "_offsetY": 5,
      "_machinegun": {"object": "gun", "component": "Machinegun"},
      "_monsterCollider": {"object": "body", "component": "MonsterCollider"},
      "_moveToTargetPointTime": 2, "_targetFightPoint": {"object": "fight_point"},
      "_delayBeforeShooting": 0.5},
     {"type": "Animator", "controller": {"asset": "animators/ahriman"}},
     {"type": "MonsterAnimations"}],
   "children": [
     {"id": "model", "name": "Model"},
     {"id": "body", "name": "Body", "position": [0, -1, 0], "components": [
        {"type": "MonsterCollider", "_monster": {"object": "ahriman", "component": "Ahriman"},
         "_offset": [0, 1, 0]}]},
     {"id": "gun", "name": "Gun", "components": [{"type": "Machinegun", "_shootDistance": 100}]}]}
]})";

class AhrimanTest : public test::MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        Open(FLY_SCENE);
        robot = &Find<Player>("Robot");
        game = &Find<Game>("Game");
        ahriman = &Find<Ahriman>("Ahriman");
        robot->Health().AddHealth(100);
        robot->StartLevel();
        Ticks(1);
    }
    Vector3 Where() { return Object("Ahriman").GetTransform().Position(); }
    Machinegun& Gun() { return Find<Machinegun>("Ahriman/Gun"); }

    Ahriman* ahriman = nullptr;
};

TEST_F(AhrimanTest, TheGunsAimAtTheBodyNotAboveTheOrigin) {
    Object("Ahriman/Body").GetTransform().SetPosition({1, 6, 90});
    // The body's (1, 6, 90) plus its _offset of 1 m gives y 7. The monster's own _offsetY of 5
    // plays no part: from its origin it would give (0, 21, 40).
    EXPECT_EQ(ahriman->Position(), (Vector3{1, 7, 90}));
    EXPECT_EQ(Find<MonsterCollider>("Ahriman/Body").Position(), (Vector3{1, 7, 90}));
}

TEST_F(AhrimanTest, TheAnnouncedFightFliesItStraightToItsPointAtAnEvenSpeed) {
    game->Fight(true);
    // 60 frames are 1 s, half of the 2 s flight: y from 16 to 6 is at 11, z from 40 to 20 at 30.
    Ticks(60);
    EXPECT_NEAR(Where().y, 11, 0.1f);
    EXPECT_NEAR(Where().z, 30, 0.2f);
    Ticks(90);
    EXPECT_LT(Vector3::Distance(Where(), {0, 6, 20}), 0.2f);
    // Arriving does not open fire; that waits for the robot's own fight.
    EXPECT_FALSE(Gun().IsShooting());
}

TEST_F(AhrimanTest, TheRobotsFightShowsItAndItsGunOpensFireAfterTheDelay) {
    int ownStarted = 0;
    int monsterStarted = 0;
    ahriman->AttackStarted.Subscribe([&] { ++ownStarted; });
    // The cast reaches the event of the Monster base; both are raised once although two fight
    // calls follow.
    static_cast<Monster&>(*ahriman).AttackStarted.Subscribe([&] { ++monsterStarted; });
    // The fight trigger's call, then the robot's own fight.
    static_cast<Monster&>(*ahriman).Fight(*robot);
    EXPECT_TRUE(Object("Ahriman/Model").ActiveSelf());
    robot->Fight(*ahriman);
    EXPECT_EQ(ownStarted, 1);
    EXPECT_EQ(monsterStarted, 1);
    EXPECT_FALSE(Find<Animator>("Ahriman").GetBool(AnimatorMonsterController::States::IsAttack));
    // 29 frames are 0.48 s and 31 are 0.52 s, one frame either side of the 0.5 s delay, so
    // rounding cannot decide.
    Ticks(29);
    EXPECT_FALSE(Gun().IsShooting());
    Ticks(2);
    EXPECT_TRUE(Gun().IsShooting());
}

TEST_F(AhrimanTest, ItsDeathClipTakesItAway) {
    int died = 0;
    ahriman->Died.Subscribe([&](IDamageable&) { ++died; });
    Find<MonsterCollider>("Ahriman/Body").TakeDamage(100);
    // The blow takes all 100 health, yet Died waits for the clip, which ends within the next 1.5
    // s.
    EXPECT_EQ(died, 0);
    Ticks(90);
    EXPECT_EQ(died, 1);
    // Switched off, not destroyed, so it can still be looked up.
    EXPECT_FALSE(Object("Ahriman").ActiveSelf());
}

}  // namespace
}  // namespace lf
