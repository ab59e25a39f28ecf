#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/garage/Leg.h"
#include "game/player/FighterMover.h"
#include "game/player/Player.h"
#include "game/player/PlayerWin.h"
#include "game/player/RobotFixture.h"
#include "game/player/StateMachine.h"
#include "game/world/Monster.h"

namespace lf {
namespace {

// A robot standing (a do-nothing first state) whose fight transition leads
// to the fight approach; the monster 20 m ahead and 10 m to the right, its
// aim point 3 m up; the fight position 8 m ahead, 2 m up.
std::string ApproachScene(float walkTime) {
    return R"({"objects": [
  {"id": "monster", "name": "Monster", "position": [10, 0, 20],
   "components": [{"type": "Monster", "_health": 10, "_offsetY": 3}]},
  {"id": "spot", "name": "Spot", "position": [0, 2, 8]},
  {"id": "robot", "name": "Robot", "position": [0, 0, 0], "components": [
     {"type": "Player"},
     {"type": "MoverOptions", "_model": {"object": "model"}},
     {"type": "StateMachine", "_firstState": {"object": "robot", "component": "PlayerWin"}},
     {"type": "PlayerWin", "_transitions": [{"object": "robot", "component": "FightTransition"}]},
     {"type": "FighterMover", "_moveToTargetPointTime": )" +
           std::to_string(walkTime) + R"(},
     {"type": "FightTransition", "_fighterMover": {"object": "robot", "component": "FighterMover"},
      "_targetState": {"object": "robot", "component": "FighterMover"}}],
   "children": [
     {"id": "model", "name": "Model"},
     {"id": "legs", "name": "Legs", "active": false, "components": [
        {"type": "Leg", "_options": {"_moveSpeed": 4, "_rotationSpeed": 2, "_borderOffset": 3,
                                     "_stopDistance": 5, "_attackDistance": 2, "_lookSpeed": 90}}]}]}
]})";
}

class FighterMoverTest : public test::RobotFixture {
protected:
    void Load(float walkTime) {
        Open(ApproachScene(walkTime));
        robot = &Find<Player>("Robot");
        robot->ChangeLeg(Find<Leg>("Robot/Legs"));
        robot->Standed.Subscribe([this] { ++stood; });
        robot->StartLevel();
        Ticks(1);
    }
    void Prepare() {
        robot->PrepearedForFight(Object("Spot").GetTransform(), Find<Monster>("Monster"));
    }
    Vector3 Where() const { return robot->GetTransform().Position(); }
    float Facing() { return Object("Robot/Model").GetTransform().EulerAngles().y; }

    Player* robot = nullptr;
    int stood = 0;
};

TEST_F(FighterMoverTest, WalksToTheSpotAtItsOwnHeightOverTheTimeThenStands) {
    Load(1);
    Prepare();
    EXPECT_EQ(Where(), (Vector3{0, 0, 0}));  // the walk's first step is at elapsed 0
    Ticks(1);
    EXPECT_EQ(Find<StateMachine>("Robot").Current(), &Find<FighterMover>("Robot"));
    Ticks(29);
    EXPECT_NEAR(Where().z, 4, 1e-3f);
    EXPECT_EQ(Where().y, 0);
    Ticks(30);
    EXPECT_EQ(stood, 0);
    Ticks(1);
    EXPECT_EQ(stood, 1);
    // The last frame's step, short of the spot by one frame's walk at most.
    EXPECT_GT(Where().z, 8 - 8.0f / 60 - 1e-3f);
    EXPECT_LT(Where().z, 8);
    Ticks(30);
    EXPECT_EQ(stood, 1);
}

TEST_F(FighterMoverTest, ANoTimeWalkStandsAtOnceWithoutMoving) {
    Load(0);
    Prepare();
    EXPECT_EQ(stood, 1);
    Ticks(10);
    EXPECT_EQ(Where(), (Vector3{0, 0, 0}));
}

TEST_F(FighterMoverTest, TheModelTurnsTowardTheMonsterAtTheLegsLookSpeedAboutTheVerticalOnly) {
    Load(1);
    Prepare();
    Ticks(1);  // the state switch
    Ticks(10);
    // 90 degrees a second for a sixth of a second; the monster lies farther right.
    EXPECT_NEAR(Facing(), 15, 1.6f);
    Ticks(120);
    const Vector3 d = Vector3{10, 0, 20} - Where();
    EXPECT_NEAR(Facing(), Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg, 0.5f);
    EXPECT_NEAR(Object("Robot/Model").GetTransform().EulerAngles().x, 0, 1e-3f);
}

}  // namespace
}  // namespace lf
