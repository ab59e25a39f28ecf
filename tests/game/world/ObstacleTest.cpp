/*
 * Checks what the obstacles of a level do when they are shot or walked into. All stand in one
 * scene, spread along z, so moving the robot to a given z brings it to one hazard at a time. Robot
 * events are recorded from the start, whereas an obstacle's Died is recorded only after a test
 * calls ListenToDied for it. Both go into one list, which lets a test check the order between
 * robot and obstacle. Ruins and effects are counted as copies of named marker templates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/world/Barricade.h"
#include "game/world/FallTrigger.h"
#include "game/world/House.h"
#include "game/world/Mine.h"
#include "game/world/Pit.h"
#include "game/world/WorldFixture.h"

namespace lf {
namespace {

class ObstacleTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        OpenLevel(R"(
          {"id": "barricade", "name": "Barricade", "position": [0, 0, 20], "components": [
             {"type": "Barricade", "_health": 50, "_award": 30},
             {"type": "BoxCollider", "size": [2, 2, 1]}]},
          {"id": "house", "name": "House", "position": [4, 0, 30], "components": [
             {"type": "House", "_health": 100, "_award": 250, "_offsetX": 3,
              "_brokenHouse": {"template": "templates/Ruin.json"}, "_model": {"object": "model"}},
             {"type": "BoxCollider", "size": [4, 4, 4]}],
           "children": [{"id": "model", "name": "Model"}]},
          {"id": "mine", "name": "Mine", "position": [0, 0, 10], "components": [
             {"type": "Mine", "_damage": 40, "_health": 5, "_award": 15,
              "_explosionEffect": {"template": "templates/Boom.json"}},
             {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}]},
          {"id": "pit", "name": "Pit", "position": [0, 0, 40], "components": [
             {"type": "Pit", "_waterSplashEffect": {"template": "templates/Splash.json"}},
             {"type": "BoxCollider", "isTrigger": true, "size": [3, 1, 3]}]},
          {"id": "edge", "name": "Edge", "position": [0, 0, 50], "components": [
             {"type": "FallTrigger"}, {"type": "BoxCollider", "isTrigger": true, "size": [3, 1, 3]}]},
          {"id": "crate", "name": "Crate", "position": [0, 0, -20], "components": [
             {"type": "BoxCollider", "size": [1, 1, 1]},
             {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})");
        // Given before the subscriptions, so the list starts with what happens to a robot that has
        // 100 health.
        robotPlayer->Health().AddHealth(100);
        robotPlayer->Died.Subscribe([this](IDamageable&) { calls.push_back("Died"); });
        robotPlayer->Fell.Subscribe([this] { calls.push_back("Fell"); });
        robotPlayer->DamageTook.Subscribe([this] { calls.push_back("DamageTook"); });
        Frames(1);
    }
    template <class T>
    void ListenToDied(T& damageable, const std::string& name) {
        // The name is captured by value because the handler outlives this call. The obstacle is
        // captured by reference and must exist for as long as its event can be raised.
        damageable.Died.Subscribe([this, name, &damageable](IDamageable& d) {
            // The cast matters: the IDamageable part of an object may lie at another address than
            // the object itself.
            EXPECT_EQ(&d, static_cast<IDamageable*>(&damageable));
            calls.push_back(name + " Died");
        });
    }
    std::vector<std::string> calls;
};

TEST_F(ObstacleTest, AimPointsSitTheirOffsetAboveTheOrigin) {
    // The scene sets no offset for the barricade, so 1.2 comes from the component itself.
    EXPECT_EQ(Find<Barricade>("Barricade").Position(), (Vector3{0, 1.2f, 20}));
    // The house's _offsetX of 3 raises the point along y; x stays at the object's own 4.
    EXPECT_EQ(Find<House>("House").Position(), (Vector3{4, 3, 30}));
}

TEST_F(ObstacleTest, ABarricadeShotDownRaisesDiedAndIsGoneAtTheFrameEnd) {
    Barricade& barricade = Find<Barricade>("Barricade");
    ListenToDied(barricade, "Barricade");
    // Leaves 1 of 50 health, the last value at which it still stands.
    barricade.TakeDamage(49);
    EXPECT_FALSE(barricade.IsDied());
    EXPECT_TRUE(calls.empty());
    barricade.TakeDamage(1);
    EXPECT_TRUE(barricade.IsDied());
    // Died is raised within TakeDamage, before any frame runs. The component can still be read
    // here, as the award shows.
    EXPECT_EQ(calls, std::vector<std::string>{"Barricade Died"});
    EXPECT_EQ(barricade.Award(), 30);
    // Removes the object, so the `barricade` reference must not be used after this.
    Frames(1);
    EXPECT_EQ(engine->ActiveScene()->Find("Barricade"), nullptr);
}

TEST_F(ObstacleTest, AFallenHouseLeavesItsRuinAndHidesItsModelButKeepsItsCollider) {
    House& house = Find<House>("House");
    ListenToDied(house, "House");
    house.TakeDamage(150);
    // 150 damage against 100 health stops at 0 and does not go negative.
    EXPECT_EQ(house.Health().Value(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"House Died"});
    const auto ruins = Copies("Ruin");
    ASSERT_EQ(ruins.size(), 1u);
    // The ruin stands at the house's origin, not at its raised aim point.
    EXPECT_EQ(ruins[0]->GetTransform().Position(), (Vector3{4, 0, 30}));
    EXPECT_EQ(ruins[0]->GetTransform().Rotation(), Quaternion::Identity());
    EXPECT_FALSE(engine->ActiveScene()->Find("House/Model")->ActiveSelf());
    EXPECT_TRUE(house.GetGameObject().ActiveSelf());
    EXPECT_TRUE(house.GetComponent<Collider>()->Enabled());
}

// The house keeps no memory of having fallen: a hit at zero health raises Died and leaves a ruin
// once more. Whoever listens to a house must cope with being called repeatedly.
TEST_F(ObstacleTest, AFallenHouseHitAgainFallsAgain) {
    House& house = Find<House>("House");
    ListenToDied(house, "House");
    house.TakeDamage(100);
    house.TakeDamage(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"House Died", "House Died"}));
    EXPECT_EQ(Copies("Ruin").size(), 2u);
}

TEST_F(ObstacleTest, TheRobotOnAMineLosesItsDamageShakesAndTheMineExplodes) {
    Mine& mine = Find<Mine>("Mine");
    ListenToDied(mine, "Mine");
    WalkTo(10);
    // 100 less the mine's 40.
    EXPECT_EQ(robotPlayer->Health().Value(), 60);
    // The robot is hurt before the mine reports its own death.
    EXPECT_EQ(calls, (std::vector<std::string>{"DamageTook", "Mine Died"}));
    EXPECT_FALSE(mine.GetGameObject().ActiveSelf());
    const auto booms = Copies("Boom");
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->GetTransform().Position(), (Vector3{0, 0, 10}));
    // Gone: walking on does not hurt again.
    WalkTo(12);
    // At z 12 the robot's box starts at 11.5, clear of the mine's edge at 10.5, so coming back
    // would count as a new entry if the mine were still active.
    WalkTo(10);
    EXPECT_EQ(robotPlayer->Health().Value(), 60);
}

TEST_F(ObstacleTest, AMineShotToZeroExplodesWithoutHurtingTheRobot) {
    Mine& mine = Find<Mine>("Mine");
    mine.TakeDamage(5);
    EXPECT_FALSE(mine.GetGameObject().ActiveSelf());
    EXPECT_EQ(Copies("Boom").size(), 1u);
    WalkTo(10);
    EXPECT_EQ(robotPlayer->Health().Value(), 100);
    // The mine's Died is not recorded in this test, so an empty list means that nothing happened
    // to the robot.
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObstacleTest, OnlyTheRobotSetsOffHazards) {
    Find<Mine>("Mine");
    GameObject& crate = *engine->ActiveScene()->Find("Crate");
    // The positions of the mine, the pit and the edge. The crate has a collider and a kinematic
    // body like the robot, and lacks the Player component.
    for (float z : {10.0f, 40.0f, 50.0f}) {
        crate.GetTransform().SetPosition({0, 0, z});
        Frames(1);
    }
    EXPECT_TRUE(Find<Mine>("Mine").GetGameObject().ActiveSelf());
    EXPECT_TRUE(Copies("Splash").empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObstacleTest, TheRobotInAPitFallsSplashesWhereItEnteredAndDiesAfterItsDelay) {
    // Off the pit's centre at (0, 0, 40), so a splash placed at the pit could be told from one
    // placed at the robot.
    robotPlayer->GetTransform().SetPosition({0.5f, 0, 39.5f});
    // A short step in place of a full frame, so that hardly any of the delay before death is used
    // up.
    engine->Tick(0.02f);
    EXPECT_EQ(calls, std::vector<std::string>{"Fell"});
    const auto splashes = Copies("Splash");
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->GetTransform().Position(), (Vector3{0.5f, 0, 39.5f}));
    // _deadAfterFellTime is 1.5 s.
    Frames(5);
    // A frame of this fixture is 0.25 s, so 0.02 + 5 * 0.25 = 1.27 s have passed. The next frame
    // brings it to 1.52 s, past the delay.
    EXPECT_FALSE(robotPlayer->IsDied());
    Frames(1);
    EXPECT_TRUE(robotPlayer->IsDied());
    EXPECT_EQ(calls, (std::vector<std::string>{"Fell", "DamageTook", "Died"}));
}

TEST_F(ObstacleTest, AFallTriggerKillsAtOnceAndLeavesTheHealth) {
    WalkTo(50);
    // No Fell and no DamageTook: this death skips both the fall and the health, so a dead robot
    // may still have health left.
    EXPECT_EQ(calls, std::vector<std::string>{"Died"});
    EXPECT_EQ(robotPlayer->Health().Value(), 100);
}

// The finale cannot hand out a house that cannot fall: the designer hears
// which one, and the rest of the level still opens.
TEST_F(ObstacleTest, AHouseWithoutItsRuinIsReportedInOneLineAndTheLevelOpens) {
    engine->GetLog().SetEcho(false);
    // Drops the lines of the level opened in SetUp, so the count below covers this load alone.
    engine->GetLog().Clear();
    Open(R"({"objects": [
      {"id": "street", "name": "Street", "children": [
        {"id": "house", "name": "BlueHouse", "components": [
           {"type": "House", "_health": 10, "_model": {"object": "model"}},
           {"type": "BoxCollider", "size": [4, 4, 4]}],
         "children": [{"id": "model", "name": "Model"}]}]},
      {"id": "barricade", "name": "Barricade", "components": [{"type": "Barricade", "_health": 5}]}
    ]})",
         "scenes/street.json");
    // Asserted because the next check indexes the first line.
    ASSERT_EQ(engine->GetLog().Lines().size(), 1u);
    // Only the end is compared, since the path begins with the directory of the test's content.
    EXPECT_THAT(engine->GetLog().Lines()[0],
                ::testing::EndsWith(
                    "/scenes/street.json: object \"Street/BlueHouse\": component \"House\": field "
                    "\"_brokenHouse\": not set, the house falls without a ruin"));
    ASSERT_NE(engine->ActiveScene()->Find("Barricade"), nullptr);
    House& house = Find<House>("Street/BlueHouse");
    // The missing ruin does not stop the fall: the house dies and hides its model as usual.
    house.TakeDamage(10);
    EXPECT_TRUE(house.IsDied());
    EXPECT_FALSE(engine->ActiveScene()->Find("Street/BlueHouse/Model")->ActiveSelf());
}

}  // namespace
}  // namespace lf
