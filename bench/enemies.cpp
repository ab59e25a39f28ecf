// The busiest stretch of a level, engine tick only: the robot at a wall of 50
// soldiers that stand in its way, every one engaged and firing at it, its four
// limb guns firing back, the detection volume full. Goal: a median tick under
// 0.5 ms on one core (release build), the "tick_median_us" counter. Beside it,
// target detection's searches over 200 listed targets, goal under 5 us each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"
#include "game/player/Player.h"
#include "game/weapons/TargetDetector.h"
#include "game/world/Enemy.h"
#include "support/StartedLevel.h"

namespace lf {
namespace {

using bench::StartedLevel;

constexpr float FRAME = 1.0f / 60;
constexpr int NEVER = 1 << 28;

// Level 1 with `count` units of the given templates in rows across the
// track ahead of the robot; nobody dies.
class Stretch {
public:
    Stretch(int count, std::vector<std::string> templates, float firstRow, float rowStep)
        : level(1, FRAME) {
        if (!level.loaded) return;
        engine = level.engine.get();
        level.robot->Health().AddHealth(NEVER);
        for (int i = 0; i < count; ++i) {
            const std::string& path = templates[static_cast<std::size_t>(i) % templates.size()];
            auto t = engine->Get<AssetLibrary>().LoadTemplate(path);
            if (!t) return;
            const Vector3 at{-3.15f + 0.7f * static_cast<float>(i % 10), 0,
                             firstRow + rowStep * static_cast<float>(i / 10)};
            Enemy& e = *Instantiate(*t.Value()->root, at, Quaternion::Euler(0, 180, 0))
                            .GetComponent<Enemy>();
            e.Health().AddHealth(NEVER);
            enemies.push_back(&e);
        }
        detector = engine->ActiveScene()->FindObjectOfType<TargetDetector>();
        ready = detector != nullptr && static_cast<int>(enemies.size()) == count;
    }

    StartedLevel level;
    Engine* engine = nullptr;
    TargetDetector* detector = nullptr;
    std::vector<Enemy*> enemies;
    bool ready = false;
};

void BM_BusiestFrameTick(benchmark::State& state) {
    Stretch stretch(50, {"templates/enemies/soldier.json"}, 8, 2.5f);
    if (!stretch.ready) {
        state.SkipWithError("level 1 did not load with its soldiers");
        return;
    }
    // The robot walks up, stops at the first row and the fire builds up.
    for (int i = 0; i < 60 * 5; ++i) stretch.engine->Tick(FRAME);
    int engaged = 0;
    for (const Enemy* e : stretch.enemies) engaged += e->Target() != nullptr;
    if (engaged != 50 || stretch.detector->Targets().size() < 50) {
        state.SkipWithError("not every soldier is engaged");
        return;
    }
    std::vector<double> ticks;
    ticks.reserve(1 << 16);
    int shots = 0;
    for (Enemy* e : stretch.enemies) e->Shooted.Subscribe([&] { ++shots; });
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        stretch.engine->Tick(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        ticks.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::nth_element(ticks.begin(), ticks.begin() + static_cast<long>(ticks.size() / 2), ticks.end());
    state.counters["tick_median_us"] = ticks[ticks.size() / 2];
    state.counters["objects"] = static_cast<double>(stretch.engine->ActiveScene()->Objects().size());
    state.counters["listed"] = static_cast<double>(stretch.detector->Targets().size());
    state.counters["enemy_shots_per_frame"] =
        static_cast<double>(shots) / static_cast<double>(ticks.size());
}
BENCHMARK(BM_BusiestFrameTick)->Unit(benchmark::kMicrosecond)->MinTime(3);

// 200 soldiers, tanks and helicopters listed, searched from a gun's place.
class Searches {
public:
    Searches()
        : stretch(200,
                  {"templates/enemies/soldier.json", "templates/enemies/tank.json",
                   "templates/enemies/soldier.json", "templates/enemies/attack_helicopter.json"},
                  40, 3) {
        if (!stretch.ready) return;
        for (Enemy* e : stretch.enemies)
            stretch.detector->OnTriggerEnter(*e->GetComponent<Collider>());
        ready = stretch.detector->Targets().size() == 200;
    }
    Stretch stretch;
    bool ready = false;
};

template <ITarget* (TargetDetector::*Search)(Vector3) const>
void BM_Search200(benchmark::State& state) {
    Searches s;
    if (!s.ready) {
        state.SkipWithError("200 targets were not listed");
        return;
    }
    const Vector3 gun{0.85f, 1.35f, 0.35f};
    for (auto _ : state) benchmark::DoNotOptimize((s.stretch.detector->*Search)(gun));
}
BENCHMARK_TEMPLATE(BM_Search200, &TargetDetector::GetClosestTarget)->Name("BM_GetClosestTarget200");
BENCHMARK_TEMPLATE(BM_Search200, &TargetDetector::GetClosetEnemy)->Name("BM_GetClosetEnemy200");
BENCHMARK_TEMPLATE(BM_Search200, &TargetDetector::GetEnemyTarget)->Name("BM_GetEnemyTarget200");
BENCHMARK_TEMPLATE(BM_Search200, &TargetDetector::GetMaxHealthTarget)->Name("BM_GetMaxHealthTarget200");

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
