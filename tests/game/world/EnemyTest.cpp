/*
 * Sets a soldier and a sweeping helicopter against a robot and checks how they engage, turn, fire,
 * lose their target and die. Init gives an enemy its target and sets its turning and its gun
 * going; before that the soldier stands idle and the helicopter just sweeps from side to side.
 * EnemyTest opens one scene with all three and counts the soldier's shots. A second, parameterised
 * suite places unit templates that lack a part and searches the log for the line that reports it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/Machinegun.h"
#include "game/world/AttackHelicopter.h"
#include "game/world/Soldier.h"

namespace lf {
namespace {

// The robot, a soldier with a gun and its animations, a helicopter without
// one starting at x 1 and sweeping 2 m to each side at half a turn a second.
const char* const ENEMY_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "components": [{"type": "Player"}]},
  {"id": "soldier", "name": "Soldier", "layer": "Enemy", "position": [2, 0, 10], "components": [
     {"type": "Soldier", "_health": 10, "_weapon": {"object": "gun", "component": "Machinegun"},
      "_award": 15, "_lookSpeed": 90, "_offsetY": 1.5},
     {"type": "Animator", "controller": {"asset": "animators/enemy"}},
     {"type": "EnemyAnimation", "_enemy": {"object": "soldier", "component": "Soldier"}}],
   "children": [{"id": "gun", "name": "Gun", "position": [0, 1, 0.5], "components": [
     {"type": "Machinegun", "_shootPoint": {"object": "gun"}, "_cooldownTime": 0.5,
      "_lookSpeed": 360, "_shootDistance": 31, "_bullet": {"template": "templates/shot.json"}}]}]},
  {"id": "helicopter", "name": "Helicopter", "layer": "Enemy", "position": [1, 6, 30], "components": [
     {"type": "AttackHelicopter", "_health": 10, "_lookSpeed": 90, "_distanceToPlayer": 25,
      "_speed": 1000, "_sidewaySpeed": 3.14159265, "_moveOffsetX": 2}]}
]})";

class EnemyTest : public test::RobotFixture {
protected:
    // An eighth of a second is exact in binary: four frames are the gun's 0.5 s cooldown, eight
    // are one second.
    static constexpr float DT = 0.125f;

    void SetUp() override {
        RobotFixture::SetUp();
        // Copies the real controller into the test's content, so the states and triggers checked
        // are those of the game. The path is relative to the working directory.
        std::ifstream in("content/assets/animators/enemy.json");
        std::stringstream text;
        text << in.rdbuf();
        content.Write("assets/animators/enemy.json", text.str());
        // Damage 0 keeps the robot's health out of the shot tests.
        content.Write("templates/shot.json", R"({"name": "Shot", "layer": "Debris", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.01},
            {"type": "MachinegunBullet", "_damage": 0, "_destroyTime": 0.1}]})");
        Open(ENEMY_SCENE);
        robot = &Find<Player>("Robot");
        robot->Health().AddHealth(100);
        soldier = &Find<Soldier>("Soldier");
        helicopter = &Find<AttackHelicopter>("Helicopter");
        soldier->Shooted.Subscribe([this] { ++shots; });
    }
    // Degrees the soldier has turned from facing +z, about the vertical.
    float Yaw(const Enemy& e) const {
        // +z gives 0 and +x 90; straight behind is 180 or -180, so the test that turns that far
        // takes the absolute value.
        const Vector3 f = e.GetTransform().Forward();
        return std::atan2(f.x, f.z) * 180 / 3.14159265f;
    }

    Player* robot = nullptr;
    Soldier* soldier = nullptr;
    AttackHelicopter* helicopter = nullptr;
    int shots = 0;
};

TEST_F(EnemyTest, ItAimsAboveItsOriginAndWaitsUntilItIsSeen) {
    EXPECT_EQ(soldier->Position(), (Vector3{2, 1.5f, 10}));
    Ticks(8, DT);
    EXPECT_EQ(soldier->Target(), nullptr);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(soldier->GetTransform().Rotation(), Quaternion::Identity());
}

TEST_F(EnemyTest, DamageEqualToItsHealthKillsItAfterDiedIsRaised) {
    bool activeWhenRaised = false;
    int died = 0;
    soldier->Died.Subscribe([&](IDamageable& d) {
        ++died;
        // Handlers of Died see health at 0 but the object still active; it is switched off only
        // after they return.
        activeWhenRaised = d.Health().Value() == 0 && soldier->GetGameObject().ActiveSelf();
    });
    soldier->TakeDamage(4);
    EXPECT_FALSE(soldier->IsDied());
    soldier->TakeDamage(6);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(activeWhenRaised);
    EXPECT_TRUE(soldier->IsDied());
    EXPECT_FALSE(soldier->GetGameObject().ActiveSelf());
}

// Seen again while engaged, it keeps one relay and its gun keeps its rhythm.
TEST_F(EnemyTest, AnEnemyEngagedAgainFiresAsBeforeAndRelaysEachShotOnce) {
    soldier->Init(robot);
    EXPECT_EQ(soldier->Target(), robot);
    // The first shot comes in the first frame; the cooldown applies between shots.
    Ticks(1, DT);
    EXPECT_EQ(shots, 1);
    soldier->Init(robot);
    // Switching off and on, like the second Init, must not subscribe the relay again: a doubled
    // relay would count 3 below.
    soldier->GetGameObject().SetActive(false);
    soldier->GetGameObject().SetActive(true);
    Ticks(4, DT);  // 0.5 s: one more shot
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(soldier->Target(), robot);
}

TEST_F(EnemyTest, ASoldierOnlyYawsAtItsLookSpeed) {
    robot->GetTransform().SetPosition({2, 5, -10});  // behind it and above
    soldier->Init(robot);
    // The robot is exactly behind it, so it may turn either way round; eight frames at 90 degrees
    // a second make the first half.
    Ticks(8, DT);
    EXPECT_NEAR(std::abs(Yaw(*soldier)), 90, 0.5f);
    Ticks(8, DT);
    EXPECT_NEAR(std::abs(Yaw(*soldier)), 180, 0.5f);
    // Level although the robot stands 5 m higher: a soldier does not pitch.
    EXPECT_NEAR(soldier->GetTransform().Forward().y, 0, 1e-5f);
}

TEST_F(EnemyTest, AHelicopterAlsoPitchesTowardItsTarget) {
    robot->GetTransform().SetPosition({1, 0, 60});  // its aim point 5 m below the helicopter
    helicopter->Init(robot);
    // It holds 25 m beyond the robot, at z 85, and so has to turn half round: two seconds at 90
    // degrees a second.
    Ticks(16, DT);
    // 5 m down over about 25 m of distance makes to.y roughly -0.2.
    const Vector3 to = (robot->Position() - helicopter->GetTransform().Position()).Normalized();
    // It keeps sweeping, so its heading trails the aim point; its pitch does not.
    EXPECT_LT(to.y, -0.15f);
    EXPECT_NEAR(helicopter->GetTransform().Forward().y, to.y, 0.01f);
    EXPECT_LT(Vector3::Angle(helicopter->GetTransform().Forward(), to), 15);
}

TEST_F(EnemyTest, LosingTheTargetStopsTheTurningAndTheAnimationButNotTheGun) {
    Animator& animator = Find<Animator>("Soldier");
    robot->GetTransform().SetPosition({10, 0, 10});
    soldier->Init(robot);
    // One frame turns it about 11 of the 90 degrees to the robot, so a turn that went on would
    // show below.
    Ticks(1, DT);
    EXPECT_EQ(animator.CurrentStateName(), "Shoot");
    int lost = 0;
    soldier->TargetLost.Subscribe([&] { ++lost; });
    soldier->LoseTarget();
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(animator.IsTriggerSet("Idle"));
    const Quaternion facing = soldier->GetTransform().Rotation();
    Ticks(8, DT);
    EXPECT_EQ(soldier->GetTransform().Rotation(), facing);
    EXPECT_EQ(shots, 3);  // one a half second, still at the robot
}

TEST_F(EnemyTest, ATargetThatDiesStopsTheTurningAtOnce) {
    robot->GetTransform().SetPosition({10, 0, 10});
    soldier->Init(robot);
    helicopter->Init(robot);
    Ticks(1, DT);
    // Nobody calls LoseTarget here: the robot's death alone has to end the turning.
    robot->TakeDamage(100);
    const Quaternion facing = soldier->GetTransform().Rotation();
    const Vector3 flying = helicopter->TargetPosition();
    Ticks(1, DT);
    EXPECT_EQ(soldier->GetTransform().Rotation(), facing);
    EXPECT_NE(helicopter->TargetPosition().z, flying.z + 25);
    // Without a target the point it flies to keeps its own z; engaged, it was the robot's z plus
    // 25.
    EXPECT_EQ(helicopter->TargetPosition().z, helicopter->GetTransform().Position().z);  // sweeping
}

// Without a target it swings between start - 2 and start + 2, turning at
// each bound, once a second either way.
TEST_F(EnemyTest, TheHelicoptersSweepTurnsAtItsBounds) {
    float low = 100, high = -100;
    int turns = 0;
    float previous = helicopter->GetTransform().Position().x, direction = 0;
    for (int i = 0; i < 240; ++i) {
        Ticks(1, 1.0f / 60);
        const float x = helicopter->GetTransform().Position().x;
        low = std::min(low, x);
        high = std::max(high, x);
        const float d = x - previous;
        // A turn is a change of sign between two moves; the first move has none before it, and
        // frames at rest are skipped.
        if (d != 0 && direction != 0 && (d > 0) != (direction > 0)) {
            ++turns;
            // previous is the outermost point before the turn: 1 + 2 = 3 or 1 - 2 = -1.
            EXPECT_TRUE(std::abs(previous - 3) < 0.01f || std::abs(previous + 1) < 0.01f) << previous;
        }
        if (d != 0) direction = d;
        previous = x;
    }
    EXPECT_NEAR(low, -1, 0.01f);
    EXPECT_NEAR(high, 3, 0.01f);
    // The bounds are reached within 1 cm but passed by no more than rounding.
    EXPECT_GE(low, -1 - 1e-4f);
    EXPECT_LE(high, 3 + 1e-4f);
    EXPECT_EQ(turns, 4);  // four seconds, one turn each
    EXPECT_EQ(helicopter->GetTransform().Position().y, 6);
}

TEST_F(EnemyTest, AnEngagedHelicopterHoldsAheadOfTheRobotAcrossItsLine) {
    robot->GetTransform().SetPosition({3, -1, 40});  // aim point (3, 0, 40)
    helicopter->Init(robot);
    for (int i = 0; i < 30; ++i) {
        Ticks(1, 1.0f / 60);
        const Vector3 to = helicopter->TargetPosition();
        // The sweep of -1 to 3 is added to the robot's x of 3, giving 2 to 6; z is 40 + 25, and
        // the height stays its own.
        EXPECT_GE(to.x, 2 - 1e-4f);
        EXPECT_LE(to.x, 6 + 1e-4f);
        EXPECT_EQ(to.z, 65);
        EXPECT_EQ(to.y, 6);
    }
    // At 1000 m a second a frame covers 16.7 m, so the 35 m are made up in three frames.
    EXPECT_EQ(helicopter->GetTransform().Position(), helicopter->TargetPosition());
}

TEST_F(EnemyTest, AnEnemyWithoutAGunTurnsButNeverShoots) {
    Open(R"({"objects": [{"id": "robot", "name": "Robot", "components": [{"type": "Player"}]},
      {"id": "s", "name": "Bare", "components": [{"type": "Soldier", "_health": 5, "_lookSpeed": 90}]}]})",
         "scenes/bare.json");
    // Opening another scene replaces the one from SetUp, so the fixture's pointers are not used
    // here.
    auto& bare = Find<Soldier>("Bare");
    auto& target = Find<Player>("Robot");
    target.Health().AddHealth(10);
    target.GetTransform().SetPosition({10, 0, 0});
    int fired = 0;
    bare.Shooted.Subscribe([&] { ++fired; });
    bare.Init(&target);
    // Half a second at 90 degrees a second is 45 of the 90 degrees to the robot.
    Ticks(4, DT);
    EXPECT_NEAR(Yaw(bare), 45, 0.5f);
    EXPECT_EQ(fired, 0);
}

// A unit template that lacks its health, its gun or its animation's unit is
// placed all the same; the scene says what is missing in one line.
struct MissingCase {
    const char* name;
    // JSON objects joined by commas, pasted into the template's component array.
    const char* components;
    const char* line;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class EnemyTemplateTest : public test::RobotFixture, public testing::WithParamInterface<MissingCase> {};

TEST_P(EnemyTemplateTest, IsReportedWhereItIsPlacedAndTheLevelOpens) {
    content.Write("assets/animators/enemy.json", R"({"type": "AnimatorController",
        "parameters": [{"name": "Shoot", "kind": "Trigger"}, {"name": "Idle", "kind": "Trigger"}],
        "defaultState": "Idle", "states": [{"name": "Idle"}]})");
    content.Write("templates/unit.json", std::string(R"({"id": "unit", "name": "Unit", "components": [)") +
                                             GetParam().components + "]}");
    content.Write("templates/shot.json", R"({"name": "Shot", "components": [
        {"type": "Rigidbody"}, {"type": "MachinegunBullet"}]})");
    // Clears what was logged before, so the line found below comes from placing the unit.
    engine->GetLog().Clear();
    Open(R"({"objects": [{"id": "u", "template": "templates/unit.json", "position": [0, 0, 9]}]})",
         "scenes/placed.json");
    ASSERT_NE(engine->ActiveScene()->Find("Unit"), nullptr);
    // The report names the scene that places the unit, not the template that lacks the field.
    EXPECT_NE(LogText().find(std::string("scenes/placed.json: object \"Unit\": ") + GetParam().line),
              std::string::npos)
        << LogText();
}

// A case may lack more than the part it names, as NoAnimator has no gun either; the test looks
// only for its one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyTemplateTest,
    testing::Values(
        MissingCase{"NoHealth",
                    R"({"type": "Soldier", "_weapon": {"object": "unit", "component": "Machinegun"}},)"
                    R"({"type": "Machinegun", "_shootPoint": {"object": "unit"},
                        "_bullet": {"template": "templates/shot.json"}})",
                    "component \"Soldier\": field \"_health\": not set"},
        MissingCase{"NoWeapon", R"({"type": "Vehicle", "_health": 50})",
                    "component \"Vehicle\": field \"_weapon\": not set"},
        MissingCase{"NoUnitForTheAnimation",
                    R"({"type": "Soldier", "_health": 5}, {"type": "Animator",
                        "controller": {"asset": "animators/enemy"}}, {"type": "EnemyAnimation"})",
                    "component \"EnemyAnimation\": field \"_enemy\": not set"},
        MissingCase{"NoAnimator",
                    R"({"type": "Soldier", "_health": 5},
                       {"type": "EnemyAnimation", "_enemy": {"object": "unit", "component": "Soldier"}})",
                    "component \"EnemyAnimation\": field \"_animator\": no Animator"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
