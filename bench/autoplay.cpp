// The bot's whole play of every authored level from an empty store, headless:
// game seconds per second of one core for each level (bot and game together;
// goal at least 1000) and the 99th-percentile cost of one engine tick (goal
// under 1 ms), in the release build. Both are the thread's CPU time, so a
// busy machine does not count against them. Counters "L<n>_x" and
// "L<n>_p99_us" per level, "worst_x" and "p99_us" over all.
#include "tools/autoplay/Autoplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/StartedLevel.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestServices.h"

namespace lf {
namespace {

constexpr int TRIES = 2;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(at), v.end());
    return v[at];
}

void BM_AutoplayLevels(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine{EngineOptions{bench::ContentRoot(), 7, false}};
        test::ProvideTestServices(engine);
        const int levels = engine.Get<SceneManager>().SceneCountInBuildSettings() - 1;
        Autoplay bot(engine);
        std::vector<double> ticks, allTicks;
        bot.GetFinger().OnFrame([&](double seconds) { ticks.push_back(seconds); });
        double worst = 1e30, spentAll = 0;
        for (int level = 1; level <= levels; ++level) {
            ticks.clear();
            const double game0 = bot.GetFinger().GameSeconds();
            const double t0 = Finger::ThreadSeconds();
            const bool won = bot.Play(level, level, TRIES);
            const double spent = Finger::ThreadSeconds() - t0;
            spentAll += spent;
            const double times = (bot.GetFinger().GameSeconds() - game0) / spent;
            const double p99 = Percentile(ticks, 0.99) * 1e6;
            char name[32];
            std::snprintf(name, sizeof name, "L%02d_x", level);
            state.counters[name] = times;
            std::snprintf(name, sizeof name, "L%02d_p99_us", level);
            state.counters[name] = p99;
            worst = std::min(worst, times);
            allTicks.insert(allTicks.end(), ticks.begin(), ticks.end());
            if (!won) state.counters["not_won_level"] = level;
        }
        state.counters["worst_x"] = worst;
        state.counters["p99_us"] = Percentile(allTicks, 0.99) * 1e6;
        state.counters["frames"] = static_cast<double>(allTicks.size());
        double ticking = 0;
        for (double t : allTicks) ticking += t;
        state.counters["tick_mean_us"] =
            ticking / static_cast<double>(std::max<std::size_t>(allTicks.size(), 1)) * 1e6;
        // The share of the time spent in engine ticks; the rest is the bot.
        state.counters["tick_share"] = ticking / spentAll;
    }
}
BENCHMARK(BM_AutoplayLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
