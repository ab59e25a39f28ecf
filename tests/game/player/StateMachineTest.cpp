/*
 * Drives the robot's state machine through small JSON scenes and checks which state is current
 * after player events and frames. Calls such as Win, Die and Fall raise transitions, and on the
 * next frame the machine follows the first raised one in the current state's list to its target.
 * Transitions count only while their state is current, so the order of calls matters: StartLevel
 * enters the first state, an event raises a transition, a tick carries out the switch. The last
 * two tests put a DownMover in charge and check its steps and its landing against ground physics.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/NotImplemented.h"
#include "game/player/DownMover.h"
#include "game/player/Player.h"
#include "game/player/PlayerDestroyer.h"
#include "game/player/PlayerWin.h"
#include "game/player/StateMachine.h"
#include "game/player/Transition.h"
#include "game/player/RobotFixture.h"

namespace lf {
namespace {

// Three do-nothing states (a fall here never kills): Walk leaves on death (first) or on the win; Won
// and Gone lead back to Walk on a fall.
const char* const MACHINE_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "components": [
     {"type": "Player", "_deadAfterFellTime": 100},
     {"type": "StateMachine", "_firstState": {"object": "walk", "component": "PlayerWin"}},
     {"type": "DieTransition", "_targetState": {"object": "gone", "component": "PlayerDestroyer"}},
     {"type": "WinTransition", "_targetState": {"object": "won", "component": "PlayerWin"}}],
   "children": [
     {"id": "model", "name": "Model"},
     {"id": "walk", "name": "Walk", "components": [
        {"type": "PlayerWin", "_transitions": [
           {"object": "robot", "component": "DieTransition"},
           {"object": "robot", "component": "WinTransition"}]}]},
     {"id": "won", "name": "Won", "components": [
        {"type": "PlayerWin", "_transitions": [{"object": "won", "component": "DownMoverTransition"}]},
        {"type": "DownMoverTransition", "_player": {"object": "robot", "component": "Player"},
         "_targetState": {"object": "walk", "component": "PlayerWin"}}]},
     {"id": "gone", "name": "Gone", "components": [
        {"type": "PlayerDestroyer", "_model": {"object": "model"},
         "_transitions": [{"object": "gone", "component": "DownMoverTransition"}]},
        {"type": "DownMoverTransition", "_player": {"object": "robot", "component": "Player"},
         "_targetState": {"object": "walk", "component": "PlayerWin"}}]}]}
]})";

// Opens MACHINE_SCENE for each test but leaves the level unstarted, so a test calls StartLevel
// itself. player and machine point into that scene; tests that open another scene look their
// objects up again instead of using them.
class StateMachineTest : public test::RobotFixture {
protected:
    void SetUp() override {
        RobotFixture::SetUp();
        Open(MACHINE_SCENE);
        player = &Find<Player>("Robot");
        machine = &Find<StateMachine>("Robot");
        player->Health().AddHealth(10);
    }
    // Looks up by the base type, so one helper serves PlayerWin and PlayerDestroyer alike. It
    // relies on each state object of the scene carrying a single state.
    State* StateOf(const std::string& path) { return &Find<State>(path); }
    // Robot carries two transitions, so Flag("Robot") reaches one of them and a check on it says
    // nothing about the other.
    Transition& Flag(const std::string& path) { return Find<Transition>(path); }

    Player* player = nullptr;
    StateMachine* machine = nullptr;
};

// Win and Die are raised while no state has switched their transitions on, so they must leave no
// trace, neither now nor once the level runs.
TEST_F(StateMachineTest, NothingRunsBeforeTheLevelStarts) {
    player->Win();
    player->Die();
    Ticks(3);
    EXPECT_EQ(machine->Current(), nullptr);
    for (const char* state : {"Robot/Walk", "Robot/Won", "Robot/Gone"})
        EXPECT_FALSE(StateOf(state)->Enabled()) << state;
    EXPECT_FALSE(Flag("Robot").Enabled());

    // StartLevel enters the first state at once: the checks below run without a tick in between.
    player->StartLevel();
    EXPECT_EQ(machine->Current(), StateOf("Robot/Walk"));
    EXPECT_TRUE(StateOf("Robot/Walk")->Enabled());
    EXPECT_TRUE(Find<Transition>("Robot").Enabled());
    // A win or death remembered from before the start would move the machine out of Walk within
    // these frames.
    Ticks(2);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Walk"));
}

// Win is raised before Die, yet the machine goes to Gone, because Walk's list names DieTransition
// first. The place in the list decides, not the order of the events, so reordering _transitions in
// a scene changes behaviour.
TEST_F(StateMachineTest, TheEarlierOfTwoRaisedTransitionsWinsAndTheOtherIsClearedLater) {
    player->StartLevel();
    player->Win();
    player->Die();
    EXPECT_EQ(machine->Current(), StateOf("Robot/Walk"));  // switches only at the next frame
    Ticks(1);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Gone"));
    EXPECT_FALSE(StateOf("Robot/Walk")->Enabled());
    // Entering Gone took the first frame; the model is checked after Gone has had a frame of its
    // own.
    Ticks(1);
    EXPECT_FALSE(Object("Robot/Model").ActiveSelf());

    // Back to Walk: the win raised before leaving it does not count any more.
    player->Fall();
    // Gone's own DownMoverTransition answers the fall and leads back to Walk.
    Ticks(1);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Walk"));
    // Walk's transitions are on again here, so a win flag kept from the first visit would lead to
    // Won.
    Ticks(2);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Walk"));
}

// Each state's transitions are deaf while another state runs. The early fall must neither move
// Walk nor wait inside Won's transition until Won is entered.
TEST_F(StateMachineTest, AnEventWhileItsStateIsNotCurrentIsIgnoredAlsoLater) {
    player->StartLevel();
    player->Fall();  // Won's way out, while Walk runs
    Ticks(1);
    player->Win();
    Ticks(1);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Won"));
    // A stored fall would send Won back to Walk on the first of these frames.
    Ticks(3);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Won"));
    // The same event raised while Won is current does work, which shows that the earlier one was
    // ignored and not merely miswired.
    player->Fall();
    Ticks(1);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Walk"));
}

// Fall and Win are raised before one tick. The fall takes Won to Walk; if the win counted as well,
// or the machine went on evaluating after the switch, the frame could end in Won again.
TEST_F(StateMachineTest, AtMostOneSwitchAFrame) {
    player->StartLevel();
    player->Win();
    Ticks(1);
    player->Fall();
    player->Win();  // Walk's transitions are off: only Won's fall counts
    Ticks(1);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Walk"));
    EXPECT_FALSE(Flag("Robot").NeedTransit());
}

// Gone is entered twice, with the model switched on by hand in between. The second visit must
// leave it visible, so the hiding is remembered across visits and not redone on each entry.
TEST_F(StateMachineTest, TheModelVanishesOnlyTheFirstTime) {
    player->StartLevel();
    player->Die();
    // One frame to enter Gone and one for Gone to act on the model; the second visit below gets
    // the same two.
    Ticks(2);
    Object("Robot/Model").SetActive(true);
    player->Fall();
    Ticks(1);
    player->Die();
    Ticks(2);
    EXPECT_EQ(machine->Current(), StateOf("Robot/Gone"));
    EXPECT_TRUE(Object("Robot/Model").ActiveSelf());
}

// A raised transition that leads nowhere holds the state, however many
// others are raised after it in the list.
const char* const BROKEN_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "components": [
     {"type": "Player"},
     {"type": "StateMachine", "_firstState": {"object": "walk", "component": "PlayerWin"}},
     {"type": "DieTransition"},
     {"type": "WinTransition", "_targetState": {"object": "won", "component": "PlayerWin"}}],
   "children": [
     {"id": "walk", "name": "Walk", "components": [
        {"type": "PlayerWin", "_transitions": [
           {"object": "robot", "component": "DieTransition"},
           {"object": "robot", "component": "WinTransition"}]}]},
     {"id": "won", "name": "Won", "components": [{"type": "PlayerWin"}]}]}
]})";

// A missing _targetState is logged but does not stop the scene from loading. DieTransition stands
// before WinTransition in Walk's list, so once raised it blocks the valid way to Won instead of
// being skipped.
TEST_F(StateMachineTest, ATransitionNamingNoStateIsReportedAndHoldsItsState) {
    // SetUp has already opened a scene, so the log is emptied to leave just the lines of the next
    // load.
    engine->GetLog().Clear();
    Open(BROKEN_SCENE, "scenes/broken.json");
    EXPECT_NE(LogText().find("scenes/broken.json: object \"Robot\": component \"DieTransition\": "
                             "field \"_targetState\": not set"),
              std::string::npos)
        << LogText();
    Player& robot = Find<Player>("Robot");
    robot.StartLevel();
    robot.Die();
    robot.Win();
    // Several frames, so that a win taken up late would show too.
    Ticks(3);
    EXPECT_EQ(Find<StateMachine>("Robot").Current(), &Find<State>("Robot/Walk"));
}

// Without _firstState the scene still loads, and StartLevel leaves Current null instead of
// failing.
TEST_F(StateMachineTest, AMachineWithoutAFirstStateIsReportedAndDoesNothing) {
    engine->GetLog().Clear();
    Open(R"({"objects": [{"id": "robot", "name": "Robot", "components": [
             {"type": "Player"}, {"type": "StateMachine"}]}]})",
         "scenes/empty.json");
    EXPECT_NE(LogText().find("component \"StateMachine\": field \"_firstState\": not set"),
              std::string::npos)
        << LogText();
    Find<Player>("Robot").StartLevel();
    Ticks(2);
    EXPECT_EQ(Find<StateMachine>("Robot").Current(), nullptr);
}

// Falling onto ground already in reach: one step down comes before Landed,
// and the landing walks the robot on.
const char* const FALL_SCENE = R"({"objects": [
  {"id": "ground", "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"id": "robot", "name": "Robot", "layer": "Player", "position": [0, 0.3, 0], "components": [
     {"type": "Player"},
     {"type": "GroundDetector", "_groundLayerMask": {"layers": ["Ground"]}, "_checkDistance": 1},
     {"type": "StateMachine", "_firstState": {"object": "robot", "component": "DownMover"}},
     {"type": "DownMover", "_groundDetector": {"object": "robot", "component": "GroundDetector"},
      "_speed": 5, "_transitions": [{"object": "robot", "component": "MoveTransition"}]},
     {"type": "MoveTransition", "_downMover": {"object": "robot", "component": "DownMover"},
      "_targetState": {"object": "walk", "component": "PlayerWin"}}],
   "children": [{"id": "walk", "name": "Walk", "components": [{"type": "PlayerWin"}]}]}
]})";

// The ground box is centred at -0.5 and 1 high, so its top is at 0; the robot at 0.3 has it within
// the check distance of 1 from the start. One step of 5 * 0.02 takes it to 0.2, and Landed
// follows.
TEST_F(StateMachineTest, AFallOntoNearGroundStepsDownOnceBeforeLanding) {
    Open(FALL_SCENE, "scenes/fall.json");
    Player& robot = Find<Player>("Robot");
    auto& fall = Find<DownMover>("Robot");
    std::vector<float> landedAt;
    // Records the height at the moment of the event, which tells the order: 0.3 would mean that
    // Landed came before the step, 0.2 that it came after.
    fall.Landed.Subscribe([&] { landedAt.push_back(robot.GetTransform().Position().y); });
    // Moved (raised by StartLevel) comes before the machine enters the fall.
    robot.StartLevel();
    EXPECT_EQ(Find<StateMachine>("Robot").Current(), &fall);
    Ticks(1, 0.02f);  // one physics step
    ASSERT_EQ(landedAt.size(), 1u);
    EXPECT_NEAR(landedAt[0], 0.3f - 5 * 0.02f, 1e-5f);
    // A frame of no length lets the machine act on the landing without adding any fall distance.
    Ticks(1, 0.0f);
    EXPECT_EQ(Find<StateMachine>("Robot").Current(), &Find<State>("Robot/Walk"));
    // Three more steps of falling would take the robot from 0.2 to -0.1.
    Ticks(3, 0.02f);
    EXPECT_NEAR(robot.GetTransform().Position().y, 0.2f, 1e-5f);  // no longer falling
    EXPECT_EQ(landedAt.size(), 1u);
}

TEST_F(StateMachineTest, AFallInTheAirGoesOnWithoutLanding) {
    Open(FALL_SCENE, "scenes/fall.json");
    Object("Ground").SetActive(false);
    Player& robot = Find<Player>("Robot");
    int landed = 0;
    Find<DownMover>("Robot").Landed.Subscribe([&] { ++landed; });
    robot.StartLevel();
    Ticks(10, 0.02f);
    EXPECT_EQ(landed, 0);
    EXPECT_NEAR(robot.GetTransform().Position().y, 0.3f - 5 * 0.2f, 1e-4f);
    // LookAtTarget is part of DownMover's interface but refuses every use with NotImplemented;
    // here it is called with an empty target.
    EXPECT_THROW(Find<DownMover>("Robot").LookAtTarget({}), NotImplemented);
}

}  // namespace
}  // namespace lf
