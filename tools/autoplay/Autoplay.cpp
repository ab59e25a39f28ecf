/*
 * Drives levels through a simulated finger and reports how each try went. A try opens the level,
 * shops in the garage, lets a Pilot run frames until the game announces an end or the time is up,
 * then leaves through the end screen's button. When that button opens a new scene, _fresh tells
 * the following try, which can then skip the boot scene.
 */
#include "tools/autoplay/Autoplay.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "game/garage/Wallet.h"
#include "game/player/Player.h"
#include "tools/autoplay/Pilot.h"
#include "tools/autoplay/Shopper.h"

namespace lf {
namespace {

// Frames to wait for a scene to open, or for the win screen's delay.
constexpr int SCENE_WAIT = 600;
// Game seconds between two onProgress calls.
constexpr double PROGRESS_EVERY = 5;

bool IsLevel(const Scene* scene) {
    return scene && scene->FindObjectOfType<Game>(true) && scene->FindObjectOfType<Player>(true) &&
           scene->FindObjectOfType<Wallet>(true);
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

}  // namespace

Autoplay::Autoplay(Engine& engine) : _engine(engine), _finger(engine) {}

// An empty range, first above last, returns true without playing; tries below 1 fails at the first
// level.
bool Autoplay::Play(int first, int last, int tries) {
    for (int level = first; level <= last; ++level) {
        bool won = false;
        for (int attempt = 1; attempt <= tries && !won; ++attempt) {
            const LevelReport report = PlayOnce(level, attempt);
            if (onReport) onReport(report);
            won = report.won;
        }
        if (!won) return false;
    }
    return true;
}

LevelReport Autoplay::PlayOnce(int level, int attempt) {
    LevelReport report;
    report.level = level;
    report.attempt = attempt;
    if (!OpenLevel(level, report.why)) return report;
    Scene& scene = *_engine.ActiveScene();
    // This try uses the scene up. Unless LeaveThrough sets the flag again, the next try reloads
    // from the boot scene.
    _fresh = false;
    report.scene = _engine.Get<SceneManager>().ActiveSceneBuildIndex();

    Shopper shopper(_engine, _finger);
    const bool started = shopper.Shop();
    report.bought = Joined(shopper.Bought());
    Player& robot = *scene.FindObjectOfType<Player>(true);
    const Wallet& wallet = *scene.FindObjectOfType<Wallet>(true);
    if (!started) {
        report.why = "the battle button could not be pressed";
        return report;
    }

    // The end is when the game says so; the screens follow after their delay.
    struct End {
        bool won = false, lost = false;
        double at = 0;
    };
    // The handlers stay subscribed after this function returns, so they share ownership of End
    // instead of pointing into its stack frame.
    auto end = std::make_shared<End>();
    Game& game = *scene.FindObjectOfType<Game>(true);
    game.LevelWon.Subscribe([end, this] {
        // Only the first event fixes the time; a later one of the other kind still sets its flag.
        if (!end->won && !end->lost) end->at = _finger.GameSeconds();
        end->won = true;
    });
    game.LevelLost.Subscribe([end, this] {
        if (!end->won && !end->lost) end->at = _finger.GameSeconds();
        end->lost = true;
    });

    // Read after shopping, so what the garage spent does not lower the run's earnings.
    const int money = wallet.Money();
    const double start = _finger.GameSeconds();
    double progressAt = start + PROGRESS_EVERY;
    Pilot pilot(_engine, _finger);
    while (!end->won && !end->lost) {
        if (_finger.GameSeconds() - start > MOST_SECONDS) {
            report.why =
                "gave up: no end after " + std::to_string(static_cast<int>(MOST_SECONDS)) + " s";
            end->at = _finger.GameSeconds();
            break;
        }
        pilot.Step();
        if (onProgress && _finger.GameSeconds() >= progressAt) {
            onProgress(level, _finger.GameSeconds() - start, robot.GetTransform().Position().z,
                       robot.Health().Value());
            // Steps from the previous mark, not from now, so a late frame does not shift the later
            // marks: a start at 10 gives 15, 20, 25.
            progressAt += PROGRESS_EVERY;
        }
    }
    _finger.Release();
    // If both events came, the try counts as lost.
    report.won = end->won && !end->lost;
    report.seconds = end->at - start;
    report.earned = wallet.Money() - money;
    report.health = std::max(robot.Health().Value(), 0);
    report.startHealth = robot.Health().StartValue();
    // Leaving can replace the scene that robot and wallet belong to, so their values are read
    // before it. A try given up has no end screen to leave, and _fresh stays false.
    if (end->won || end->lost) LeaveThrough(report.won ? "NextButton" : "RestartButton");
    return report;
}

bool Autoplay::OpenLevel(int level, std::string& why) {
    Scene* scene = _engine.ActiveScene();
    // The level number must match too: after a loss the restarted scene serves another try of the
    // same level, but not a different one.
    if (_fresh && IsLevel(scene) && scene->FindObjectOfType<Game>(true)->CurrentLevel() == level)
        return true;
    KeyValueStore& store = _engine.Get<KeyValueStore>();
    // A missing key reads as 1, so level 1 on an empty store writes nothing.
    if (store.GetInt(Game::CURRENT_LEVEL_ID, 1) != level)
        store.SetInt(Game::CURRENT_LEVEL_ID, level);
    auto boot = _engine.Get<SceneManager>().LoadNow(0);
    if (!boot) {
        why = boot.Error();
        return false;
    }
    if (!WaitForScene(boot.Value()) || !IsLevel(_engine.ActiveScene())) {
        // The log's last line says why, for a scene that failed to load.
        const auto& lines = _engine.GetLog().Lines();
        why = "the boot scene opened no level scene" + (lines.empty() ? "" : ": " + lines.back());
        return false;
    }
    return true;
}

// Sees a change by comparing pointers, so old is never dereferenced. At 60 frames a second, 600
// frames are 10 seconds.
bool Autoplay::WaitForScene(const Scene* old) {
    for (int i = 0; i < SCENE_WAIT; ++i) {
        _finger.Frame();
        if (_engine.ActiveScene() != old) {
            // Its first frame dresses the robot.
            _finger.Frame();
            return true;
        }
    }
    return false;
}

void Autoplay::LeaveThrough(const char* buttonName) {
    Scene* scene = _engine.ActiveScene();
    const GameObject* button = scene->Find(buttonName);
    if (!button) return;
    for (int i = 0; i < SCENE_WAIT && !_finger.CanTap(*button); ++i) _finger.Frame();
    // A tap that does not land, or no new scene in time, leaves _fresh false and sends the next
    // try through the boot scene.
    _fresh = _finger.Tap(*button) && WaitForScene(scene);
}

}  // namespace lf
