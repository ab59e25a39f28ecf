// One frame of the level-1 run, engine tick only: the robot walking down the
// track, four limb guns firing and 50 live targets in range, their bullets in
// flight. Goal: a median tick under 0.3 ms on one core (release build); the
// median is the "tick_median_us" counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "game/player/Health.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"
#include "game/player/Player.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/weapons/Weapon.h"
#include "support/StartedLevel.h"

namespace lf {
namespace {

using bench::StartedLevel;

constexpr int TARGETS = 50;
constexpr float FRAME = 1.0f / 60;
// Open track: past the level's mine and barricade, short of its enemies.
constexpr float START_Z = 50, END_Z = 85;

// A target that never dies, so the guns keep firing.
class Dummy final : public Behaviour, public ITarget, public IDamageable {
public:
    bool IsDied() const override { return false; }
    Vector3 Position() const override { return GetTransform().Position() + Vector3{0, 1, 0}; }
    lf::Health& Health() override { return _health; }
    void TakeDamage(int damage) override { _health.TakeDamage(damage); }
    void Die() override { Died.Raise(*this); }

private:
    lf::Health _health{1 << 30};
};

class Run {
public:
    Run() : level(1, FRAME) {
        if (!level.loaded) return;
        engine = level.engine.get();
        robot = level.robot;
        Scene& scene = *engine->ActiveScene();
        robot->GetTransform().SetPosition({0, 0, START_Z});
        // The targets are handed to the guns below and move with the robot;
        // detection, which would re-aim the guns as things come and go, is
        // timed with the enemies in bench_enemies.
        if (GameObject* detector = scene.Find("Robot/TargetDetector")) detector->SetActive(false);

        // Five rows of ten across the track, 12 to 28 m ahead, moved along with the robot.
        const int enemy = *engine->Get<Layers>().NameToLayer("Enemy");
        rows = &scene.CreateObject("Targets").GetTransform();
        for (int i = 0; i < TARGETS; ++i) {
            GameObject& o = scene.CreateObject("Target", rows);
            o.SetLayer(enemy);
            o.GetTransform().SetPosition({-3.15f + 0.7f * static_cast<float>(i % 10), 0,
                                          12 + 4 * static_cast<float>(i / 10)});
            o.AddComponent<BoxCollider>().SetSize({0.5f, 2, 0.5f});
            targets.push_back(&o.AddComponent<Dummy>());
        }
        const auto& guns = scene.FindObjectOfType<PlayerWeaponsHolder>()->AutomaticWeapons();
        int next = 0;
        for (const auto& gun : guns)
            if (gun && gun->GetGameObject().ActiveInHierarchy()) {
                gun->SetTarget(targets[static_cast<std::size_t>(next++ * 11 % TARGETS)], robot);
                ++firing;
            }
        for (int i = 0; i < 120; ++i) engine->Tick(FRAME);  // bullets in flight
    }

    // Walks the same stretch again, and keeps the targets ahead.
    void KeepAhead() {
        Transform& t = robot->GetTransform();
        if (t.Position().z > END_Z) t.SetPosition({0, 0, START_Z});
        rows->SetPosition({0, 0, t.Position().z});
    }

    // Damage dealt so far, in bullets.
    int Hits() const {
        long long taken = 0;
        for (Dummy* t : targets) taken += (1 << 30) - t->Health().Value();
        return static_cast<int>(taken / 5);
    }

    StartedLevel level;
    Engine* engine = nullptr;
    Player* robot = nullptr;
    Transform* rows = nullptr;
    std::vector<Dummy*> targets;
    int firing = 0;
};

void BM_RunFrameTick(benchmark::State& state) {
    Run run;
    if (!run.level.loaded || run.firing != 4 || run.robot->IsDied()) {
        state.SkipWithError("level 1 did not load with four worn guns");
        return;
    }
    std::vector<double> ticks;
    ticks.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run.engine->Tick(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        ticks.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.PauseTiming();
        run.KeepAhead();
        state.ResumeTiming();
    }
    std::nth_element(ticks.begin(), ticks.begin() + static_cast<long>(ticks.size() / 2), ticks.end());
    state.counters["tick_median_us"] = ticks[ticks.size() / 2];
    state.counters["objects"] = static_cast<double>(run.engine->ActiveScene()->Objects().size());
    state.counters["hits"] = run.Hits();
    if (run.robot->IsDied()) state.SkipWithError("the robot died during the run");
}
BENCHMARK(BM_RunFrameTick)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
