/*
 * Puts legs and a body on the robot, loads a real level scene, subscribes counters to the level's
 * tutorial events and taps the battle button to begin the run. Tests then step the engine by
 * frames or until a condition holds, and compare the counters with what the lesson should have
 * raised. A test calls one of the two start helpers before it uses the counters or the scene.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/Game.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/weapons/RocketLauncher.h"
#include "game/weapons/Weapon.h"
#include "support/TempFolder.h"

namespace lf::test {

// The real level scenes with a robot of legs and a body sent on its run, and
// a count of the lessons' level events.
class LessonFixture : public GarageSceneFixture {
protected:
    struct Counts {
        int started = 0;
        int ended = 0;
    };

    // Listen needs the loaded scene's Game and robot, so it follows Load; it precedes the tap so
    // that events raised by the start itself are counted.
    void DressAndStart(int level) {
        Wear(RobotBuilder::LEG_ID, 0, "Leg_1");
        Wear(RobotBuilder::BODY_ID, 0, "Body_1");
        Load(level);
        Listen();
        Tap(BattleWidget());
    }
    // A level scene whose text the test has changed, from a file of its own.
    void StartEdited(int level, const std::string& from, const std::string& to) {
        // The ASSERT checks return from this helper only, not from the test that called it.
        const auto& scenes = engine.Get<SceneManager>().BuildList();
        ASSERT_LT(static_cast<std::size_t>(level), scenes.size());
        std::ifstream in("content/" + scenes[static_cast<std::size_t>(level)]);
        std::stringstream text;
        text << in.rdbuf();
        std::string scene = text.str();
        // Only the first match is replaced, and text that is not found fails with that text in the
        // message, so a changed level file cannot leave the edit silently undone.
        const auto at = scene.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        scene.replace(at, from.size(), to);
        const auto file = _edited.Path() / "level.json";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(file) << scene;
        Wear(RobotBuilder::LEG_ID, 0, "Leg_1");
        Wear(RobotBuilder::BODY_ID, 0, "Body_1");
        // Build list paths are relative to the content folder, as the read above shows, so the
        // edited file is given in the same form.
        const auto relative = std::filesystem::relative(file, std::filesystem::absolute("content"));
        auto loaded = engine.Get<SceneManager>().LoadFileNow(relative.string(), level);
        ASSERT_TRUE(loaded) << loaded.Error();
        engine.Tick(FRAME);
        Listen();
        Tap(BattleWidget());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    // Frames until the condition holds, at most `seconds` of them.
    template <class Condition>
    bool FramesUntil(Condition condition, float seconds) {
        // Seconds become frames at 60 each: 2 gives up to 120 ticks. The condition is tested
        // before each tick and once after the last, so zero seconds still tests it once. Slowed
        // game time does not stretch this limit.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (condition()) return true;
            engine.Tick(FRAME);
        }
        return condition();
    }
    // Frames are shorter than a physics step: three make sure one runs.
    void CarryRobotTo(Vector3 position) {
        Robot().GetTransform().SetPosition(position);
        Frames(3);
    }
    Vector3 Where() { return Robot().GetTransform().Position(); }
    float TimeScale() { return engine.GetTime().TimeScale(); }
    Game& TheGame() { return Get<Game>(); }
    RocketLauncher& Launcher() { return *Get<PlayerWeaponsHolder>().RocketLauncher(); }
    GameObject& RocketButton() { return Object("LevelScreens/RunScreen/RocketButton"); }
    // The worn guns, all shooting or not.
    bool GunsShooting() {
        // Stays false when no worn gun is active, so having no guns does not count as shooting.
        // Empty slots and inactive guns are skipped.
        bool any = false;
        for (const auto& gun : Get<PlayerWeaponsHolder>().AutomaticWeapons()) {
            if (!gun || !gun->GetGameObject().ActiveInHierarchy()) continue;
            if (!gun->IsShooting()) return false;
            any = true;
        }
        return any;
    }
    // Not the opposite of GunsShooting: with one of two active guns firing, both return false.
    // Inactive guns are checked here too, and no guns at all counts as silent.
    bool GunsSilent() {
        for (const auto& gun : Get<PlayerWeaponsHolder>().AutomaticWeapons())
            if (gun && gun->IsShooting()) return false;
        return true;
    }

    // Running totals that are not reset between steps, so tests compare them with the sum so far.
    Counts rocket, grenade, aim;
    int animatorStopped = 0;
    int animatorStarted = 0;

private:
    void Listen() {
        Game& game = TheGame();
        game.RocketTutorialStarted.Subscribe([this] { ++rocket.started; });
        game.RocketTutorialEnded.Subscribe([this] { ++rocket.ended; });
        game.GrenadeTutorialStarted.Subscribe([this] { ++grenade.started; });
        game.GrenadeTutorialEnded.Subscribe([this] { ++grenade.ended; });
        game.AimTutorialStarted.Subscribe([this] { ++aim.started; });
        game.AimTutorialEnded.Subscribe([this] { ++aim.ended; });
        Robot().AnimatorStopped.Subscribe([this] { ++animatorStopped; });
        Robot().AnimatorStarted.Subscribe([this] { ++animatorStarted; });
    }

    TempFolder _edited;
};

}  // namespace lf::test
