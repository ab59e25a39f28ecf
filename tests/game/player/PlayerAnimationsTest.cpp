/*
 * Plays a robot's events against the shipped animator controller and checks which state or trigger
 * they lead to. Calls on the player, the attacker and the launcher raise events, PlayerAnimations
 * turns them into triggers, speeds or a freeze of the Animator, and the next engine tick lets the
 * controller act on them. Tests therefore read triggers before a tick and states after one.
 * OpenRobot has to run before the fixture's pointers are used. A last group cuts one piece out of
 * the scene text and looks for the message about it in the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/animation/Animator.h"
#include "game/core/LevelFixture.h"
#include "game/garage/RobotBuilder.h"
#include "game/player/AnimatorPlayerController.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimations.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/Weapon.h"

namespace lf {

// A launcher that fires when told to: the animation only hears its Shooted.
class ShotProbeWeapon final : public Weapon {
public:
    Event<>& Shooted() override { return _shooted; }
    void Fire() { _shooted.Raise(); }

private:
    Event<> _shooted;
};
// ROBOT_SCENE asks for this component by its type name, which works only for registered types.
LF_REGISTER_COMPONENT(ShotProbeWeapon);

namespace {

using States = AnimatorPlayerController::States;

// The robot with the shipped controller, its attacker, a launcher and a builder.
const char* const ROBOT_SCENE = R"({"objects": [
  {"id": "builder", "name": "Builder", "components": [{"type": "RobotBuilder"}]},
  {"id": "launcher", "name": "Launcher", "components": [{"type": "ShotProbeWeapon"}]},
  {"id": "robot", "name": "Robot", "components": [
     {"type": "Player"},
     {"type": "Attacker", "_defaulttAnimatorSpeed": 1.15, "_fightAnimatorSpeed": 1,
      "_cooldownTime": 0},
     {"type": "Animator", "controller": {"asset": "animators/robot"}},
     {"type": "PlayerAnimations", "_player": {"object": "robot", "component": "Player"},
      "_attacker": {"object": "robot", "component": "Attacker"},
      "_rocketLauncher": {"object": "launcher", "component": "ShotProbeWeapon"},
      "_robotBuilder": {"object": "builder", "component": "RobotBuilder"}}]}
]})";

class PlayerAnimationsTest : public test::LevelFixture {
protected:
    // Sixty ticks make a second, so Ticks(120) lasts two seconds and Ticks(300) five.
    static constexpr float STEP = 1.0f / 60;

    void SetUp() override {
        LevelFixture::SetUp();
        // The path is relative, so the tests have to be started from the directory that contains
        // content.
        std::ifstream in("content/assets/animators/robot.json");
        std::stringstream text;
        text << in.rdbuf();
        // The states and transitions are what counts here; this robot has no
        // parts for the pose clips to move.
        const std::regex clip(R"(,\s*"clip":\s*\{"asset":\s*"[^"]*"\})");
        // The pattern takes the comma in front of "clip" along with the field, so the object
        // around it stays valid JSON. A clip written as the first field of its object would not
        // match and would stay in.
        content.Write("assets/animators/robot.json", std::regex_replace(text.str(), clip, ""));
    }
    void OpenRobot(bool withArms) {
        // The arm id is stored before the scene opens, so it is already there when the builder
        // looks for it. Id 0 counts as having arms; having no entry is what makes a robot armless.
        if (withArms) Store().SetInt(RobotBuilder::ARM_ID, 0);
        Open(ROBOT_SCENE);
        player = &Find<Player>("Robot");
        attacker = &Find<Attacker>("Robot");
        animator = &Find<Animator>("Robot");
        // A player starts with zero health, which counts as dead, so the robot needs some before
        // it can act as a living one.
        player->Health().AddHealth(100);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(STEP);
    }
    std::string State() const { return std::string(animator->CurrentStateName()); }
    // Frames until the state changes away from `from`, at most `limit`.
    void TicksWhileIn(const std::string& from, int limit = 240) {
        // At the limit, four seconds by default, the loop just stops without failing. Callers have
        // to check the state or the speed afterwards.
        for (int i = 0; i < limit && State() == from; ++i) Ticks(1);
    }
    std::string LogText() const {
        std::string out;
        // An untouched log gives an empty string, which is how tests assert that nothing was
        // reported.
        for (const auto& line : engine->GetLog().Lines()) out += line + "\n";
        return out;
    }

    // These point into the scene that OpenRobot opened and are null before it. The authoring tests
    // call Open directly, so they must use Find instead.
    Player* player = nullptr;
    Attacker* attacker = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PlayerAnimationsTest, TheRobotsEventsLeadItFromIdleToWalkStandAndVictory) {
    OpenRobot(false);
    Ticks(1);
    EXPECT_EQ(State(), "Idle");
    player->StartLevel();
    Ticks(1);
    EXPECT_EQ(State(), "Walk");
    player->Stand();
    Ticks(1);
    EXPECT_EQ(State(), "Stand");
    player->StartMove();
    Ticks(1);
    EXPECT_EQ(State(), "Walk");
    player->Win();
    Ticks(1);
    EXPECT_EQ(State(), "Win");
    // Five more seconds show that nothing leads out of Win once the robot is in it.
    Ticks(300);
    EXPECT_EQ(State(), "Win");
    EXPECT_EQ(LogText(), "");
}

TEST_F(PlayerAnimationsTest, AFallPlaysTheFallFromWalkingOrStanding) {
    OpenRobot(false);
    player->StartLevel();
    Ticks(1);
    player->Fall();
    Ticks(1);
    EXPECT_EQ(State(), "Fall");
    Ticks(120);  // the pose holds its end while the robot drops
    EXPECT_EQ(State(), "Fall");
    // The transition has used up its trigger; one left set could start the fall a second time.
    EXPECT_FALSE(animator->IsTriggerSet(States::Fall));
}

TEST_F(PlayerAnimationsTest, ARepeatedEventLeavesNoStaleTriggerBehind) {
    OpenRobot(false);
    player->StartLevel();
    Ticks(1);
    // Asking for a walk while walking changes no state, so the trigger could stay set. It would
    // then pull the robot out of Stand later, which is why the test waits thirty frames before
    // looking.
    player->StartMove();  // already walking
    Ticks(1);
    player->Stand();
    Ticks(1);
    player->Stand();  // already standing
    Ticks(30);
    EXPECT_EQ(State(), "Stand");
    EXPECT_FALSE(animator->IsTriggerSet(States::Move));
    EXPECT_FALSE(animator->IsTriggerSet(States::Stand));
}

TEST_F(PlayerAnimationsTest, ARobotWithoutArmsAlwaysPlaysTheLegBlow) {
    OpenRobot(false);
    // No tick runs in this loop, so no transition consumes a trigger and it has to be reset by
    // hand, or the next round would read the old one. The scene's cooldown of 0 lets the blows
    // follow each other without time passing.
    for (int i = 0; i < 40; ++i) {
        attacker->Attack(false);
        EXPECT_TRUE(animator->IsTriggerSet(States::LegAttack));
        EXPECT_FALSE(animator->IsTriggerSet(States::ArmAttack));
        animator->ResetTrigger(States::LegAttack);
    }
}

TEST_F(PlayerAnimationsTest, ARobotWithArmsPlaysBothBlowsAboutEquallyOften) {
    OpenRobot(true);
    int arm = 0;
    int leg = 0;
    for (int i = 0; i < 400; ++i) {
        attacker->Attack(false);
        const bool a = animator->IsTriggerSet(States::ArmAttack);
        const bool l = animator->IsTriggerSet(States::LegAttack);
        // Two bools that differ mean exactly one of them is set, which rules out both a double
        // trigger and a missing one.
        EXPECT_NE(a, l) << "one blow, one trigger";
        arm += a;
        leg += l;
        animator->ResetTrigger(States::ArmAttack);
        animator->ResetTrigger(States::LegAttack);
    }
    // The engine's generator is seeded, so the split is the same every run.
    EXPECT_GT(arm, 150);
    // An even choice gives about 200 of 400 with a standard deviation of 10, so 150 lies five
    // deviations below the mean. The bound catches a lopsided choice without depending on the
    // exact sequence.
    EXPECT_GT(leg, 150);
}

TEST_F(PlayerAnimationsTest, StandingCancelsABlowThatHasNotStartedYet) {
    OpenRobot(true);
    player->StartLevel();
    Ticks(1);
    // The blow and the order to stand fall in the same frame, so the blow's trigger is still
    // waiting when Stand clears it. Left set, it would start the blow from the standing pose.
    attacker->Attack(false);
    player->Stand();
    EXPECT_FALSE(animator->IsTriggerSet(States::ArmAttack));
    EXPECT_FALSE(animator->IsTriggerSet(States::LegAttack));
    Ticks(1);
    EXPECT_EQ(State(), "Stand");
    Ticks(120);
    EXPECT_EQ(State(), "Stand");
}

TEST_F(PlayerAnimationsTest, ABlowsSpeedHoldsUntilTheBlowClipEndsIt) {
    OpenRobot(false);
    player->StartLevel();
    player->Stand();
    Ticks(2);
    attacker->Attack(false);
    // The speed is set inside Attack itself, before a tick has moved the animator into the blow.
    EXPECT_FLOAT_EQ(animator->Speed(), 1.15f);
    Ticks(1);
    ASSERT_EQ(State(), "LegAttack");
    // Walking on before the blow is over: the blow finishes first, at its speed.
    player->StartMove();
    // Ten frames are a sixth of a second, too short for the blow to end, so the Move trigger has
    // to wait.
    Ticks(10);
    EXPECT_EQ(State(), "LegAttack");
    EXPECT_FLOAT_EQ(animator->Speed(), 1.15f);
    TicksWhileIn("LegAttack");
    EXPECT_EQ(State(), "Walk");
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
}

TEST_F(PlayerAnimationsTest, AFightBlowPlaysAtTheFightSpeed) {
    OpenRobot(false);
    player->Stand();
    Ticks(1);
    // The fight speed in the scene is 1, the same as the normal speed. Starting from 0.5 makes
    // sure that the 1 read below was written by the attack.
    animator->SetSpeed(0.5f);
    attacker->Attack(true);
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
}

TEST_F(PlayerAnimationsTest, ABlowClipEndingAfterTheRobotDiedOnlyResetsTheSpeed) {
    OpenRobot(false);
    player->Stand();
    Ticks(1);
    attacker->Attack(false);
    Ticks(1);
    ASSERT_EQ(State(), "LegAttack");
    // The hit far exceeds the 100 health, so the robot dies in the middle of the blow. The end of
    // the blow must still restore the speed and must not log anything.
    player->TakeDamage(1000);
    ASSERT_TRUE(player->IsDied());
    TicksWhileIn("LegAttack");
    EXPECT_EQ(State(), "Stand");
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
    EXPECT_EQ(LogText(), "");
}

TEST_F(PlayerAnimationsTest, TheBlowClipReachesEndAttackEvenWithTheAnimationsSwitchedOff) {
    OpenRobot(false);
    player->Stand();
    Ticks(1);
    attacker->Attack(false);
    Ticks(1);
    // Disabling the component cuts it off from its events, but the end of the blow reaches it
    // through the animation. If that were cut too, the speed would stay at 1.15.
    Find<PlayerAnimations>("Robot").SetEnabled(false);
    TicksWhileIn("LegAttack");
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
}

TEST_F(PlayerAnimationsTest, AFreezeHoldsThePoseAndKeepsWhatWasAskedMeanwhile) {
    OpenRobot(false);
    Ticks(1);
    player->StopAnimation();
    EXPECT_FALSE(animator->Enabled());
    player->StartLevel();
    // With the animator disabled, half a second of ticks moves no state. The Move trigger set by
    // StartLevel survives the freeze and is taken on the first tick after StartAnimation.
    Ticks(30);
    EXPECT_EQ(State(), "Idle");
    player->StartAnimation();
    EXPECT_TRUE(animator->Enabled());
    Ticks(1);
    EXPECT_EQ(State(), "Walk");
}

TEST_F(PlayerAnimationsTest, ARocketShotPlaysAndReturnsToWhatTheRobotWasDoing) {
    OpenRobot(false);
    auto& launcher = Find<ShotProbeWeapon>("Launcher");
    player->StartLevel();
    Ticks(1);
    // The controller has two shot states, one entered from Walk and one from Stand, and each leads
    // back to where it came from. That is why the shot is fired once from either.
    launcher.Fire();
    Ticks(1);
    EXPECT_EQ(State(), "WalkShotRocket");
    TicksWhileIn("WalkShotRocket");
    EXPECT_EQ(State(), "Walk");

    player->Stand();
    Ticks(1);
    launcher.Fire();
    Ticks(1);
    EXPECT_EQ(State(), "ShotRocket");
    TicksWhileIn("ShotRocket");
    EXPECT_EQ(State(), "Stand");
}

TEST_F(PlayerAnimationsTest, DisabledItHearsNoneOfItsSevenEvents) {
    OpenRobot(false);
    Ticks(1);
    Find<PlayerAnimations>("Robot").SetEnabled(false);
    player->StartLevel();
    player->Win();
    player->StopAnimation();
    attacker->Attack(false);
    Find<ShotProbeWeapon>("Launcher").Fire();
    // StopAnimation would have disabled the animator, so finding it enabled shows that the event
    // was not heard.
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
    // Checked without a tick in between, as a tick could consume a trigger and hide that it had
    // been set.
    for (const char* t : {States::Move, States::Win, States::LegAttack, States::ShotRocket})
        EXPECT_FALSE(animator->IsTriggerSet(t)) << t;
    player->Stand();
    EXPECT_FALSE(animator->IsTriggerSet(States::Stand));
    Find<PlayerAnimations>("Robot").SetEnabled(true);
    // Enabling has to subscribe again; the events missed meanwhile are not made up for.
    player->Stand();
    EXPECT_TRUE(animator->IsTriggerSet(States::Stand));
}

// One piece left out of the robot: one line naming it, and the level opens.
struct MissingCase {
    std::string name;
    // Must match a stretch of ROBOT_SCENE character for character, line breaks and indentation
    // included.
    std::string cut;
    // The beginning of the message, directly after the component's name in the log line.
    std::string expected;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class PlayerAnimationsAuthoringTest : public PlayerAnimationsTest,
                                      public ::testing::WithParamInterface<MissingCase> {};

TEST_P(PlayerAnimationsAuthoringTest, AMissingPieceIsReportedInOneLine) {
    std::string text = ROBOT_SCENE;
    const std::string& cut = GetParam().cut;
    // Stops the test when the scene text was edited and the cut no longer matches; erase would
    // otherwise throw on the npos position.
    ASSERT_NE(text.find(cut), std::string::npos);
    text.erase(text.find(cut), cut.size());
    Open(text);
    ASSERT_NE(engine->ActiveScene(), nullptr);
    Ticks(1);
    // An attack on the incomplete robot shows that the missing piece does not break the level
    // later on.
    Find<Attacker>("Robot").Attack(false);
    Ticks(3);
    const std::string log = LogText();
    EXPECT_NE(log.find(R"(component "PlayerAnimations": )" + GetParam().expected),
              std::string::npos)
        << log;
}

// Each cut takes exactly one comma with it, the one behind the Animator or the one before a field,
// so the remaining text is still valid JSON and the failure comes from the missing piece.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PlayerAnimationsAuthoringTest,
    ::testing::Values(MissingCase{"NoAnimator", R"(
     {"type": "Animator", "controller": {"asset": "animators/robot"}},)",
                                  "no Animator"},
                      MissingCase{"NoController", R"(, "controller": {"asset": "animators/robot"})",
                                  R"(Animator field "controller")"},
                      MissingCase{"NoBuilder", R"(,
      "_robotBuilder": {"object": "builder", "component": "RobotBuilder"})",
                                  R"(field "_robotBuilder")"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lf
