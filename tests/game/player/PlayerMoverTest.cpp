/*
 * Walks a robot through a small level with simulated mouse input and checks its position and the
 * lean of its model. Load opens the scene, hands the robot its legs, which carry the speeds and
 * distances, and then starts the level. Press and DragTo each run one frame of an eighth of a
 * second, in which the robot advances 0.5 m and, while steered, shifts 0.625 m sideways. The
 * expected coordinates follow from counting those frames, including the one spent on the press.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/NotImplemented.h"
#include "engine/input/Input.h"
#include "game/garage/Leg.h"
#include "game/player/MoverOptions.h"
#include "game/player/Player.h"
#include "game/player/PlayerMover.h"
#include "game/player/RobotFixture.h"
#include "game/player/StateMachine.h"

namespace lf {
namespace {

// A walking robot on legs of 4 m/s and a 3 m border, steered with the mouse
// at 5 m/s; a soldier-sized box stands 6 m ahead of it.
std::string WalkScene(bool isAiming, float x = 0) {
    // The start position along x is a parameter so that a border test can begin close to the
    // border. The legs object is inactive, and its Leg takes effect when Load passes it to
    // ChangeLeg.
    return std::string(R"({"objects": [
  {"id": "enemy", "name": "Enemy", "layer": "Enemy", "position": [0, 1, 8],
   "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]},
  {"id": "robot", "name": "Robot", "layer": "Player", "position": [)") +
           std::to_string(x) + R"(, 0, 0], "components": [
     {"type": "Player", "_isAiming": )" +
           (isAiming ? "true" : "false") + R"(},
     {"type": "PlayerInput", "_sensitivity": 5},
     {"type": "MoverOptions", "_model": {"object": "model"},
      "_stopDetector": {"object": "robot", "component": "StopDetector"}},
     {"type": "StopDetector", "_enemyMask": {"layers": ["Enemy"]}, "_obstacleMask": {"layers": ["Obstacle"]},
      "_searchingEnemycollider": {"object": "enemy_box", "component": "BoxCollider"},
      "_searchingObstaclecollider": {"object": "obstacle_box", "component": "BoxCollider"}},
     {"type": "StateMachine", "_firstState": {"object": "robot", "component": "PlayerMover"}},
     {"type": "PlayerMover"}],
   "children": [
     {"id": "model", "name": "Model"},
     {"id": "legs", "name": "Legs", "active": false, "components": [
        {"type": "Leg", "_options": {"_moveSpeed": 4, "_rotationSpeed": 2, "_borderOffset": 3,
                                     "_stopDistance": 5, "_attackDistance": 2, "_lookSpeed": 90}}]},
     {"id": "enemy_box", "name": "EnemyBox", "layer": "Detector", "position": [0, 1, 1],
      "scale": [1, 1, 1], "components": [{"type": "BoxCollider", "isTrigger": true}]},
     {"id": "obstacle_box", "name": "ObstacleBox", "layer": "Detector", "position": [0, 1, 1],
      "components": [{"type": "BoxCollider", "isTrigger": true}]}]}
]})";
}

class PlayerMoverTest : public test::RobotFixture {
protected:
    // An eighth has an exact binary form, and so have the steps 4 x 0.125 = 0.5 and 5 x 0.125 =
    // 0.625, which keeps rounding out of the sums.
    static constexpr float DT = 0.125f;

    void Load(bool isAiming = false, float x = 0, bool withLegs = true) {
        Open(WalkScene(isAiming, x));
        robot = &Find<Player>("Robot");
        mover = &Find<PlayerMover>("Robot");
        // The legs come before StartLevel, so the robot has its speed from the first frame of the
        // walk.
        if (withLegs) robot->ChangeLeg(Find<Leg>("Robot/Legs"));
        robot->StartLevel();
    }
    Vector3 Where() const { return robot->GetTransform().Position(); }
    // Read from the model child, since the lean turns the model and not the robot's own object.
    float Lean() { return Object("Robot/Model").GetTransform().EulerAngles().y; }
    // Signed lean in degrees about the vertical axis.
    float SignedLean() {
        const float y = Lean();
        // A lean to the left comes back as an angle just below 360; 350 becomes -10, so sizes can
        // be compared.
        return y > 180 ? y - 360 : y;
    }
    Input& Mouse() { return engine->Get<Input>(); }
    void Press(float x) {
        Mouse().SetPointerPosition({x, 900});
        Mouse().PressPointer();
        Ticks(1, DT);
    }
    void DragTo(float x) {
        Mouse().SetPointerPosition({x, 900});
        Ticks(1, DT);
    }

    Player* robot = nullptr;
    PlayerMover* mover = nullptr;
};

TEST_F(PlayerMoverTest, WalksAtItsLegsSpeed) {
    Load();
    EXPECT_EQ(Find<StateMachine>("Robot").Current(), mover);
    // Eight frames of 0.5 m make the 4 m expected along z.
    Ticks(8, DT);
    EXPECT_TRUE(Approximately(Where(), Vector3{0, 0, 4}, 1e-4f)) << Where();
    EXPECT_EQ(Lean(), 0);
}

TEST_F(PlayerMoverTest, SteersAtItsSensitivityAndLeansIntoTheTurn) {
    Load();
    Press(500);
    DragTo(510);  // right at 5 m/s for one frame
    EXPECT_NEAR(Where().x, 0.625f, 1e-5f);
    // Lean factor 2 x 0.125 toward 45 degrees.
    EXPECT_GT(SignedLean(), 5);
    // A quarter of 45 degrees is 11.25, and one degree of tolerance is added. The lower bound of 5
    // shows that the model turned to the right at all.
    EXPECT_LT(SignedLean(), 45 * 0.25f + 1);
    DragTo(509);  // a pixel back keeps the drift
    EXPECT_NEAR(Where().x, 1.25f, 1e-5f);
}

TEST_F(PlayerMoverTest, AtTheBorderItStaysExactlyOnItAndTurnsBackStraight) {
    Load(false, 2.5f);
    Press(500);
    DragTo(510);
    EXPECT_NEAR(Where().x, 3.125f, 1e-5f);  // the test comes before the step
    const float leaning = SignedLean();
    // The robot stands at 3.125, past the border of 3, so this frame puts it back on the border
    // instead of shifting it further, and the lean starts to shrink.
    DragTo(520);
    EXPECT_EQ(Where().x, 3.0f);
    EXPECT_LT(SignedLean(), leaning);
    Ticks(4, DT);
    EXPECT_EQ(Where().x, 3.0f);
    // On release it keeps its line.
    Mouse().ReleasePointer();
    Ticks(4, DT);
    EXPECT_EQ(Where().x, 3.0f);
    // Eleven frames have run: the press, two drags and twice four ticks. The border stops the
    // sideways motion but not the walk.
    EXPECT_NEAR(Where().z, 0.5f * 11, 1e-3f);
}

TEST_F(PlayerMoverTest, TheLeftBorderToo) {
    Load(false, -2.9f);
    Press(500);
    DragTo(490);
    // The first drag starts inside the border and overshoots to -3.525; the second brings the
    // robot back to -3.
    DragTo(480);
    EXPECT_EQ(Where().x, -3.0f);
}

TEST_F(PlayerMoverTest, InAnAimingLevelItWalksStraightAndIgnoresSwipes) {
    Load(true);
    Press(500);
    DragTo(600);
    DragTo(700);
    EXPECT_EQ(Where().x, 0);
    // The press and two drags are three frames of 0.5 m.
    EXPECT_NEAR(Where().z, 1.5f, 1e-5f);
    EXPECT_EQ(Lean(), 0);
}

TEST_F(PlayerMoverTest, WhileATutorialHoldsItItNeitherAdvancesNorTurns) {
    Load();
    mover->StartTutorialMove();
    Press(500);
    DragTo(600);
    // Two frames have passed, so an exact zero shows that neither the walk nor the swipe got
    // through.
    EXPECT_EQ(Where(), Vector3{});
    EXPECT_EQ(Lean(), 0);
    mover->EndTutorialMove();
    DragTo(700);
    EXPECT_GT(Where().z, 0);
    EXPECT_THROW(mover->LookAtTarget({}), NotImplemented);
}

TEST_F(PlayerMoverTest, WithoutLegsNothingMoves) {
    Load(false, 0, false);
    Press(500);
    DragTo(600);
    EXPECT_EQ(Where(), Vector3{});
    // Without legs there is no stop distance to search with either, and the answer is a plain
    // false.
    EXPECT_FALSE(Find<MoverOptions>("Robot").IsNearEnemy());
}

TEST_F(PlayerMoverTest, TheBoxesAheadSeeAnEnemyWithinTheStopDistance) {
    Load();
    // The first frame already carries the robot 0.5 m ahead. The stop distance of 5 lies between
    // the two gaps tested, 5.5 m and 3.5 m.
    Ticks(1, DT);
    auto& options = Find<MoverOptions>("Robot");
    EXPECT_FALSE(options.IsNearEnemy());  // 5.5 m between the box and the enemy
    Ticks(4, DT);                         // 2 m on: 3.5 m
    EXPECT_TRUE(options.IsNearEnemy());
    EXPECT_FALSE(options.IsNearObstacle());
    // The value comes from the attached Leg's options.
    EXPECT_EQ(options.StopDistance(), 5);
}

}  // namespace
}  // namespace lf
