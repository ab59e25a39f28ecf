/*
 * Plays a level through Game's calls and checks which of three cameras the CameraFollow rig makes
 * live. The rig answers game events by switching cameras through CameraSwitcher or by starting a
 * timeline and switching when it ends. CameraSwitcher keeps its camera list and active camera at
 * class level, shared by all rigs, so the fixture resets it around each test. Tests step time in
 * fixed frames and look just before and just after a sequence's end.
 */
#include <gtest/gtest.h>

#include "engine/graphics/TimelinePlayer.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraRigFixture.h"

namespace lf {
namespace {

// Game and robot, three cameras with odd authored priorities, a menu sequence
// of 1 s and a fight sequence of 2 s.
const char* const RIG_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"},
      "_player": {"object": "robot", "component": "Player"}},
     {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4, "_maxCircledLevel": 10}]},
  {"id": "robot", "name": "Robot", "components": [{"type": "Player", "_deadAfterFellTime": 1}]},
  {"id": "menu", "name": "Menu", "components": [
     {"type": "VirtualCamera", "priority": 3, "path": [[0, 3, 10], [0, 4, 5]], "pathPosition": 1}]},
  {"id": "play", "name": "Play", "components": [{"type": "VirtualCamera", "priority": 7}]},
  {"id": "fight", "name": "Fight", "components": [
     {"type": "VirtualCamera", "priority": 5,
      "path": [[0, 0, 100], [5, 0, 100], [10, 0, 100], [15, 0, 100]]}]},
  {"id": "menu_sequence", "name": "MenuSequence", "components": [
     {"type": "TimelinePlayer", "target": {"object": "menu"}, "duration": 1,
      "keys": [{"time": 0, "position": [0, 3, 10], "rotation": [0, 0, 0]},
               {"time": 1, "position": [0, 6, -2], "rotation": [0, 0, 0]}]}]},
  {"id": "fight_sequence", "name": "FightSequence", "components": [
     {"type": "TimelinePlayer", "target": {"object": "fight"}, "duration": 2}]},
  {"id": "rig", "name": "Rig", "components": [
     {"type": "CameraFollow", "_game": {"object": "game", "component": "Game"},
      "_menuCamera": {"object": "menu", "component": "VirtualCamera"},
      "_gameCamera": {"object": "play", "component": "VirtualCamera"},
      "_fightCamera": {"object": "fight", "component": "VirtualCamera"},
      "_menuSequence": {"object": "menu_sequence", "component": "TimelinePlayer"},
      "_fightSequence": {"object": "fight_sequence", "component": "TimelinePlayer"}}]}
]})";

class CameraFollowTest : public test::CameraRigFixture {
protected:
    static constexpr float STEP = 0.05f;

    // The tick after opening gives the rig its first frame, so tests begin with the menu camera
    // already live.
    void SetUp() override {
        CameraRigFixture::SetUp();
        Open(RIG_SCENE);
        Ticks(1, STEP);
    }
    // Turns seconds into whole frames. Adding 0.5 before the cut rounds to the nearest count, so
    // 0.95 / 0.05 gives 19 frames even if the float quotient falls slightly below 19.
    void Seconds(float s) { Ticks(static_cast<int>(s / STEP + 0.5f), STEP); }

    Game& TheGame() { return Find<Game>("Game"); }
    VirtualCamera& Camera(const char* name) { return Find<VirtualCamera>(name); }
    TimelinePlayer& Sequence(const char* name) { return Find<TimelinePlayer>(name); }

    // The camera made live, as the registry and the engine's brain both see it.
    void ExpectLive(const char* name) {
        // Three views must agree: the switcher's active camera, the engine's live camera, and the
        // priorities, 10 for the live one and 0 for the other two.
        VirtualCamera& camera = Camera(name);
        EXPECT_TRUE(CameraSwitcher::IsActiveCamera(camera)) << name;
        EXPECT_EQ(Live(), &camera) << name;
        // The std::string makes the comparison below one of text; two plain char pointers would be
        // compared by address.
        for (const char* other : {"Menu", "Play", "Fight"})
            EXPECT_EQ(Camera(other).Priority(), other == std::string(name) ? 10 : 0) << other;
    }
};

// The scene gives the cameras priorities 3, 7 and 5 and puts Menu at path position 1. All of these
// must be overwritten before the first test line runs.
TEST_F(CameraFollowTest, TheSceneOpensOnTheMenuCameraAtTheStartOfItsTrack) {
    ExpectLive("Menu");
    EXPECT_EQ(Camera("Menu").PathPosition(), 0);
    // Registered fight, game, menu.
    ASSERT_EQ(CameraSwitcher::Cameras().size(), 3u);
    EXPECT_EQ(CameraSwitcher::Cameras()[0].Get(), &Camera("Fight"));
    EXPECT_EQ(CameraSwitcher::Cameras()[2].Get(), &Camera("Menu"));
}

// The full round: the 1 s menu sequence ends on Play, a ground fight cuts to Fight at once, and
// the win starts the 2 s fight sequence, whose end brings Play back.
TEST_F(CameraFollowTest, AGroundMonsterFightGoesMenuGameFightGame) {
    TheGame().StartLevel();
    EXPECT_TRUE(Sequence("MenuSequence").IsPlaying());
    // 0.95 s is one frame short of the sequence's end; the next 0.1 s reaches 1.05 s and passes
    // it.
    Seconds(0.95f);
    ExpectLive("Menu");
    Seconds(0.1f);
    ExpectLive("Play");

    TheGame().Fight(false);
    ExpectLive("Fight");
    // Entering a ground fight moves the camera along its path; for a flying monster the position
    // stays 0.
    EXPECT_EQ(Camera("Fight").PathPosition(), 2);
    // 5 s is longer than the fight sequence, so no timer ends the fight view: it waits for the
    // win.
    Seconds(5);
    ExpectLive("Fight");

    TheGame().WinInBattle();
    EXPECT_TRUE(Sequence("FightSequence").IsPlaying());
    // As with the menu, 1.95 s stops a frame before the end of the 2 s sequence and 2.05 s lies
    // behind it.
    Seconds(1.95f);
    ExpectLive("Fight");
    Seconds(0.1f);
    ExpectLive("Play");
}

// Fight(true) marks the monster as flying, and the rig keeps that until the win: neither the fight
// nor its end touches the Fight camera.
TEST_F(CameraFollowTest, AFlyingMonsterKeepsTheGameCameraAndItsWinPlaysNothing) {
    TheGame().StartLevel();
    Seconds(1.1f);
    TheGame().Fight(true);
    EXPECT_TRUE(Find<CameraFollow>("Rig").IsFlyMonster());
    ExpectLive("Play");
    EXPECT_EQ(Camera("Fight").PathPosition(), 0);
    TheGame().WinInBattle();
    EXPECT_FALSE(Sequence("FightSequence").IsPlaying());
    // Longer than the 2 s fight sequence, so a switch waiting for its end would have shown.
    Seconds(3);
    ExpectLive("Play");
}

// Losing does not cancel a running menu sequence or the switch that waits for it. The robot dies
// at 0.5 s, and at 1.1 s Play is live as in a normal start.
TEST_F(CameraFollowTest, ALossDuringTheMenuSequenceLetsItRunOutAndTheGameCameraTakesOver) {
    int lost = 0;
    TheGame().LevelLost.Subscribe([&] { ++lost; });
    TheGame().StartLevel();
    Seconds(0.5f);
    Find<Player>("Robot").TakeDamage(1);  // nothing assembled: the robot dies at once
    // Asserted, since the rest means nothing unless the level was really lost.
    ASSERT_EQ(lost, 1);
    ExpectLive("Menu");
    EXPECT_TRUE(Sequence("MenuSequence").IsPlaying());
    Seconds(0.6f);
    EXPECT_FALSE(Sequence("MenuSequence").IsPlaying());
    // The position of the sequence's last key, so the track ran to its end and was not cut off by
    // the loss.
    EXPECT_TRUE(Approximately(Camera("Menu").GetTransform().Position(), {0, 6, -2}));
    ExpectLive("Play");
}

// The way back from Fight starts with a win. A loss starts no sequence, so the camera stays even
// after 5 s.
TEST_F(CameraFollowTest, ALossDuringAGroundFightLeavesTheFightCameraLive) {
    TheGame().StartLevel();
    Seconds(1.1f);
    TheGame().Fight(false);
    Find<Player>("Robot").TakeDamage(1);
    Seconds(5);
    ExpectLive("Fight");
    EXPECT_FALSE(Sequence("FightSequence").IsPlaying());
}

// Here the win has already started the fight sequence, and the loss at 1 s does not stop it; at
// 2.1 s its end still switches to Play.
TEST_F(CameraFollowTest, ALossDuringTheFightSequenceStillEndsOnTheGameCamera) {
    TheGame().StartLevel();
    Seconds(1.1f);
    TheGame().Fight(false);
    TheGame().WinInBattle();
    Seconds(1);
    Find<Player>("Robot").TakeDamage(1);
    Seconds(1.1f);
    ExpectLive("Play");
}

TEST_F(CameraFollowTest, SwitchingGivesTheCameraTenAndEveryOtherRegisteredOneZero) {
    VirtualCamera& play = Camera("Play");
    // 42 lies above the 10 that Play gets and -3 below 0, so both must be plainly overwritten, not
    // clamped or compared.
    Camera("Menu").SetPriority(42);
    Camera("Fight").SetPriority(-3);
    CameraSwitcher::Register(Camera("Menu"));  // a duplicate entry
    CameraSwitcher::SwitchCamera(play);
    EXPECT_EQ(CameraSwitcher::ActiveCamera(), &play);
    EXPECT_EQ(play.Priority(), 10);
    EXPECT_EQ(Camera("Menu").Priority(), 0);
    EXPECT_EQ(Camera("Fight").Priority(), 0);
    EXPECT_EQ(Live(), &play);
}

// Switching sets the given camera's priority directly and uses the list just to reset the others.
// It does not add the camera: the list stays at two.
TEST_F(CameraFollowTest, ACameraSwitchedToNeedNotBeRegistered) {
    CameraSwitcher::Unregister(Camera("Fight"));
    CameraSwitcher::SwitchCamera(Camera("Fight"));
    EXPECT_EQ(Camera("Fight").Priority(), 10);
    EXPECT_EQ(Camera("Menu").Priority(), 0);
    EXPECT_EQ(CameraSwitcher::Cameras().size(), 2u);
}

TEST_F(CameraFollowTest, DisablingTheRigUnregistersItsCamerasAndStopsListening) {
    // Menu is now listed twice, four entries in all. Disabling the rig takes out one entry per
    // camera, which leaves one.
    CameraSwitcher::Register(Camera("Menu"));
    Object("Rig").SetActive(false);
    // The first occurrence goes: the extra entry stays.
    ASSERT_EQ(CameraSwitcher::Cameras().size(), 1u);
    EXPECT_EQ(CameraSwitcher::Cameras()[0].Get(), &Camera("Menu"));
    // The game still starts its level, but the disabled rig no longer hears it.
    TheGame().StartLevel();
    EXPECT_FALSE(Sequence("MenuSequence").IsPlaying());
}

// Missing sequences are reported in the log and leave the rig working: with nothing to wait for,
// Play is live one frame after the start instead of after 1 s.
TEST_F(CameraFollowTest, ARigWithoutItsSequencesSwitchesWithoutWaitingAndSaysSo) {
    std::string scene = RIG_SCENE;
    // Must match RIG_SCENE character for character, line breaks and indentation included. The
    // leading comma belongs to the cut so that the remaining JSON stays valid.
    const std::string sequences =
        ",\n      \"_menuSequence\": {\"object\": \"menu_sequence\", \"component\": \"TimelinePlayer\"},"
        "\n      \"_fightSequence\": {\"object\": \"fight_sequence\", \"component\": \"TimelinePlayer\"}";
    const std::size_t at = scene.find(sequences);
    // Stops the test if RIG_SCENE was reformatted; otherwise it would run with the sequences still
    // in place.
    ASSERT_NE(at, std::string::npos);
    scene.erase(at, sequences.size());
    Open(scene, "scenes/bare.json");
    Ticks(1, STEP);
    EXPECT_NE(LogText().find("_menuSequence"), std::string::npos) << LogText();
    TheGame().StartLevel();
    Ticks(1, STEP);
    ExpectLive("Play");
}

}  // namespace
}  // namespace lf
