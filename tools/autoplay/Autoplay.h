#pragma once

#include <functional>
#include <string>

#include "tools/autoplay/Finger.h"
#include "tools/autoplay/LevelReport.h"

namespace lf {

class Engine;
class Scene;

// Plays levels in order on an engine whose services are provided, from the
// boot scene through the garage, the run and the win or loss screen, with
// nothing but taps and drags. Progress is whatever the engine's store holds.
class Autoplay {
public:
    // A try that has run this long in game time is given up as lost.
    static constexpr double MOST_SECONDS = 600;

    explicit Autoplay(Engine& engine);

    // Plays level numbers first to last, each until won or `tries` are used;
    // false as soon as one is not won.
    bool Play(int first, int last, int tries);
    // One try of a level; the store's level number is set to it if it differs.
    LevelReport PlayOnce(int level, int attempt);

    // After each try.
    std::function<void(const LevelReport&)> onReport;
    // Now and then during a run: the level, game seconds, how far the robot has come and its
    // health.
    std::function<void(int level, double seconds, float distance, int health)> onProgress;

    Finger& GetFinger() { return _finger; }

private:
    bool OpenLevel(int level, std::string& why);
    bool WaitForScene(const Scene* old);
    void LeaveThrough(const char* buttonName);

    Engine& _engine;
    Finger _finger;
    // The active scene was just opened by the last try's win or loss screen:
    // the next level, or the same one again.
    bool _fresh = false;
};

}  // namespace lf
