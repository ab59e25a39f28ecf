/*
 * Wires the level screens to a Game, a SceneChanger and a Player in one JSON scene, then calls
 * those objects and checks what the screens show. The tests cover the level caption, the next
 * level button, the fight panel, the run canvas and the timed fade. OpenScreens loads the scene
 * and runs its first frame, so a test that needs a stored level must set it beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/LevelFixture.h"
#include "game/player/Player.h"
#include "game/ui/CanvasFade.h"

namespace lf {

class Monster;

namespace {

// References such as {"object": "game"} use ids, while the tests look objects up by name path: id
// "caption" is found as "Canvas/Caption". Levels past 10 circle within 4 to 10, and the win group
// starts at alpha 0 with a fade of 1 second.
const char* const SCREENS_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"},
      "_player": {"object": "robot"}},
     {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4, "_maxCircledLevel": 10}]},
  {"id": "robot", "name": "Robot", "components": [{"type": "Player"}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"id": "caption", "name": "Caption", "components": [
        {"type": "RectTransform"}, {"type": "Text", "text": "?"},
        {"type": "LevelView", "_game": {"object": "game"}, "_levelText": {"object": "caption"}}]},
     {"id": "next", "name": "Next", "components": [
        {"type": "RectTransform"}, {"type": "Button"}, {"type": "NextLevelButton", "_game": {"object": "game"}}]},
     {"id": "run", "name": "Run", "components": [{"type": "RectTransform"}]},
     {"id": "rockets", "name": "Rockets", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
     {"id": "panel", "name": "Panel", "components": [{"type": "RectTransform"}]},
     {"id": "win", "name": "Win", "components": [
        {"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
        {"type": "CanvasFade", "_canvasGroup": {"object": "win"}, "_duration": 1}]}]},
  {"id": "screens", "name": "Screens", "components": [
     {"type": "FightPanel", "_game": {"object": "game"}, "_rocketLauncherButton": {"object": "rockets"},
      "_tutorialPanel": {"object": "panel"}},
     {"type": "CanvasDisabler", "_player": {"object": "robot"}, "_canvas": {"object": "run"}}]},
  {"id": "arena", "name": "Arena"}
]})";

class ScreensTest : public test::LevelFixture {
protected:
    void OpenScreens() {
        Open(SCREENS_SCENE);
        game = &Find<Game>("Game");
        // The caption is written on this frame, replacing the "?" in the scene.
        Frames(1);
    }
    // The path must exist in the open scene, as the result is dereferenced unchecked.
    GameObject& Object(const std::string& path) { return *engine->ActiveScene()->Find(path); }

    // Null until OpenScreens; it points into the scene that was open then and does not own it.
    Game* game = nullptr;
};

TEST_F(ScreensTest, OnAFreshInstallTheCaptionReadsLevelOne) {
    OpenScreens();
    EXPECT_EQ(Find<Text>("Canvas/Caption").GetText(), "Level 1");
}

TEST_F(ScreensTest, TheCaptionIsWrittenOnceOnTheFirstFrame) {
    Store().SetInt(Game::CURRENT_LEVEL_ID, 7);
    OpenScreens();
    game->WinGame();
    Frames(1);
    // The win moves the stored level on, so a caption that followed it would no longer read 7.
    EXPECT_EQ(Find<Text>("Canvas/Caption").GetText(), "Level 7");
}

TEST_F(ScreensTest, TheNextLevelButtonOpensTheLevelTheWinAdvancedTo) {
    Store().SetInt(Game::CURRENT_LEVEL_ID, 10);
    OpenScreens();
    game->WinGame();
    // The click comes after the win so that it opens the advanced level, and one more frame lets
    // the scene change happen.
    Find<Button>("Canvas/Next").Click();
    Frames(1);
    // Level 11 is past the authored ten: the band starts again at 4.
    EXPECT_EQ(ActiveIndex(), 4);
}

TEST_F(ScreensTest, AGroundFightSwapsTheRocketButtonForThePanelUntilItIsWon) {
    OpenScreens();
    // The scene file does not hide the panel, so it is the opening that put it away.
    EXPECT_FALSE(Object("Canvas/Panel").ActiveSelf());
    // The argument tells whether the monster flies: false swaps the button for the panel, true in
    // the next test changes neither.
    game->Fight(false);
    EXPECT_FALSE(Object("Canvas/Rockets").ActiveSelf());
    EXPECT_TRUE(Object("Canvas/Panel").ActiveSelf());
    game->WinInBattle();
    EXPECT_FALSE(Object("Canvas/Panel").ActiveSelf());
}

TEST_F(ScreensTest, AFlyingMonsterKeepsTheRocketButtonAndNoPanel) {
    OpenScreens();
    game->Fight(true);
    EXPECT_TRUE(Object("Canvas/Rockets").ActiveSelf());
    EXPECT_FALSE(Object("Canvas/Panel").ActiveSelf());
}

// The CanvasDisabler sits on Screens rather than on Run, so hiding the canvas does not deactivate
// the component that does it.
TEST_F(ScreensTest, TheRunCanvasHidesWhenTheRobotIsPreparedForTheFight) {
    OpenScreens();
    Player& robot = Find<Player>("Robot");
    // Nothing here reads the monster; the event only passes it along.
    Monster& monster = *reinterpret_cast<Monster*>(&robot);
    robot.PrepearedForFight(Object("Arena").GetTransform(), monster);
    EXPECT_FALSE(Object("Canvas/Run").ActiveSelf());
}

TEST_F(ScreensTest, InputSwitchesAtOnceAndOnlyTheAlphaFades) {
    OpenScreens();
    CanvasGroup& group = Find<CanvasGroup>("Canvas/Win");
    CanvasFade& fade = Find<CanvasFade>("Canvas/Win");
    fade.Show();
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    // Show itself leaves the alpha alone; only frames move it. A frame here is a quarter of the 1
    // second fade, so two give 0.5 and four give 1.
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    fade.Hide();
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    // The same holds for hiding: input is off at once while the group is still fully visible.
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

TEST_F(ScreensTest, AShowDuringARunningHideFadesBackFromWhereTheHideStopped) {
    OpenScreens();
    CanvasGroup& group = Find<CanvasGroup>("Canvas/Win");
    CanvasFade& fade = Find<CanvasFade>("Canvas/Win");
    // Set directly so that the hide starts from full alpha without a Show having run first.
    group.SetAlpha(1);
    fade.Hide();
    Frames(1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);
    fade.Show();
    Frames(1);
    // From 0.75 to 1 over the whole duration: a quarter of the way.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.8125f);
    // Three more frames complete the 1 second that the Show takes, however little alpha was left
    // to cover.
    Frames(3);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    // Enough frames for a whole fade: a hide still running beside the Show would have pulled the
    // alpha down by now.
    Frames(4);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

}  // namespace
}  // namespace lf
