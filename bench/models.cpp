// Loading with models: a level scene with every model file read, from a fresh engine
// each time (goal: under 50 ms), and the same scene loaded again once its files are
// known. The drawing of a run frame full of models is timed in bench_frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/StartedLevel.h"
#include "engine/graphics/Model.h"
#include "engine/scene/AssetLibrary.h"

namespace lf {
namespace {

std::unique_ptr<Engine> NewEngine() {
    auto engine = std::make_unique<Engine>(EngineOptions{bench::ContentRoot(), 1, false});
    engine->Provide(KeyValueStore::InMemory());
    engine->Provide(AnalyticsClient::InMemory(engine->GetLog()));
    return engine;
}

// Every model file's asset name ("models/robot/leg_1").
std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    const std::filesystem::path root = std::filesystem::path(bench::ContentRoot()) / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "models")) {
        if (entry.path().extension() != ".json") continue;
        names.push_back(
            std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    }
    return names;
}

void BM_LoadLevelWithEveryModel(benchmark::State& state) {
    const std::vector<std::string> models = ModelNames();
    for (auto _ : state) {
        auto engine = NewEngine();
        if (!engine->Get<SceneManager>().LoadNow(1).Ok()) state.SkipWithError("level 1 did not load");
        // The models level 1 does not use (the flying monster's) as well.
        for (const std::string& name : models)
            if (!engine->Get<AssetLibrary>().Load<Model>(name)) state.SkipWithError(name.c_str());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["models"] = static_cast<double>(models.size());
}
BENCHMARK(BM_LoadLevelWithEveryModel)->Unit(benchmark::kMillisecond);

void BM_ReloadLevel(benchmark::State& state) {
    auto engine = NewEngine();
    auto& scenes = engine->Get<SceneManager>();
    for (auto _ : state)
        if (!scenes.LoadNow(1).Ok()) state.SkipWithError("level 1 did not load");
}
BENCHMARK(BM_ReloadLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
