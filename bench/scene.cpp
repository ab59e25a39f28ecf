// Loading a 1,000-object scene file (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/support/ScratchFolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace lf {

// Times the loading of a scene file generated on the spot. WriteScene fills a scratch folder with
// the scene and the build.json that lists it, and the benchmark then starts an engine on that
// folder and loads scene 0 in each iteration. BenchUnit gives the loader a number, text, vector
// and object reference to read per component.
class BenchUnit : public Behaviour {
public:
    void Fields(FieldVisitor& f) override {
        f("_health", _health, Min(0));
        f("_speed", _speed);
        f("_name", _name);
        f("_offset", _offset);
        f("_target", _target);
    }

private:
    int _health = 0;
    float _speed = 0;
    std::string _name;
    Vector3 _offset;
    Ref<GameObject> _target;
};
LF_REGISTER_COMPONENT(BenchUnit);

namespace {

void WriteScene(const std::filesystem::path& root, int objects) {
    std::filesystem::create_directories(root / "scenes");
    std::ofstream out(root / "scenes" / "big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
        if (i) out << ",";
        // Targets are spread by (i * 7) % objects: of 1000, unit 200 points at o400 and unit 143
        // back at o1, so references run both forward and backward. Each unit also has a Gun child
        // whose component sets no fields, which makes 2000 objects in all.
        out << "{\"id\": \"o" << i << "\", \"name\": \"Unit" << i << "\", \"position\": [" << i % 9
            << ", 0, " << i << "], \"rotation\": [0, " << i % 360 << ", 0], \"components\": "
            << "[{\"type\": \"BenchUnit\", \"_health\": " << i << ", \"_speed\": 1.5, \"_name\": \"u\", "
            << "\"_offset\": [0, 1, 0], \"_target\": {\"object\": \"o" << (i * 7) % objects << "\"}}]"
            << ", \"children\": [{\"name\": \"Gun\", \"components\": [{\"type\": \"BenchUnit\"}]}]}";
    }
    out << "]}";
    std::ofstream(root / "build.json") << R"({"scenes": ["scenes/big.json"]})";
}

void BM_LoadThousandObjectScene(benchmark::State& state) {
    const bench::ScratchFolder folder;
    // Declared before the engine, so the folder object outlives it.
    WriteScene(folder.path, 1000);
    Engine engine(EngineOptions{folder.path.string(), 1, false});
    auto& scenes = engine.Get<SceneManager>();
    for (auto _ : state) {
        auto scene = scenes.LoadNow(0);
        if (!scene) state.SkipWithError(scene.Error().c_str());
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
