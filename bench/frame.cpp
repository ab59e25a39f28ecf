// One frame of the level-1 garage on the CPU: the engine tick plus our draw
// submission (the scene walked into instance lists, the widgets into ImGui draw
// lists), without the GL driver's work. Goal: under 1 ms. `limbforge --stats`
// prints the same figure from the running game, and the driver's share apart
// ("GL calls").
// And the draw submission of a run frame seen from behind a robot in its top limbs
// with every add-on weapon, the tank, the helicopter, the arena and the houses ahead:
// goal a median under 0.5 ms with at least 300 model parts on screen
// ("submission_median_us", "parts_on_screen").
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/App.h"
#include "app/SceneCollector.h"
#include "app/SceneFrame.h"
#include "app/SceneRenderer.h"
#include "app/WidgetRenderer.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "game/player/Player.h"

namespace lf {
namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

// The garage of a robot wearing a limb of each kind, as a returning player sees it.
class Garage {
public:
    // tier: of every worn limb, 1 to 5; the top one comes with every add-on weapon.
    explicit Garage(int tier = 1) {
        std::error_code ec;
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        engine = std::make_unique<Engine>(EngineOptions{App::FindContentRoot("", exe), 1, false});
        auto store = KeyValueStore::InMemory();
        for (const char* kind : {"Head", "Arm", "Body", "Leg"}) {
            const std::string limb = std::string(kind) + "_" + std::to_string(tier);
            store->SetInt(std::string(kind) + "ID", tier - 1);
            store->SetInt(limb, 1);
            store->SetInt(limb + "Select", 1);
        }
        if (tier == 5)
            for (const char* weapon : {"BigDrone", "KneeGunLeft", "KneeGunRight", "MiniDroneLeft",
                                       "MiniDroneRight", "MinigunLeft", "MinigunRight",
                                       "RocketgunLeft", "RocketgunRight"})
                store->SetInt(weapon, 1);
        engine->Provide(std::move(store));
        engine->Provide(AnalyticsClient::InMemory(engine->GetLog()));
        engine->Get<Screen>().SetSize(WIDTH, HEIGHT);
        loaded = engine->Get<SceneManager>().LoadNow(1).Ok();

        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        if (!std::filesystem::exists(font, ec) || !io.Fonts->AddFontFromFileTTF(font, 40))
            io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = ImVec2(WIDTH, HEIGHT);
        io.DeltaTime = 1.0f / 60;
        widgets = std::make_unique<WidgetRenderer>(io.Fonts->Fonts[0], 40);
        for (int i = 0; i < 10; ++i) Frame();
    }
    ~Garage() {
        engine.reset();
        ImGui::DestroyContext();
    }

    void Tick() { engine->Tick(1.0f / 60); }
    void Submit() {
        collector.Collect(*engine, WIDTH, HEIGHT, frame);
        ImGui::NewFrame();
        widgets->Draw(*engine->ActiveScene(), *ImGui::GetBackgroundDrawList(), HEIGHT);
        ImGui::Render();
    }
    void Frame() {
        Tick();
        Submit();
    }

    std::unique_ptr<Engine> engine;
    bool loaded = false;
    SceneCollector collector;
    SceneFrame frame;
    std::unique_ptr<WidgetRenderer> widgets;
};

void BM_GarageFrame(benchmark::State& state) {
    Garage garage;
    if (!garage.loaded) state.SkipWithError("level 1 did not load");
    for (auto _ : state) garage.Frame();
    std::size_t instances = 0;
    for (const auto& list : garage.frame.opaque) instances += list.size();
    state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

void BM_GarageTick(benchmark::State& state) {
    Garage garage;
    for (auto _ : state) garage.Tick();
}
BENCHMARK(BM_GarageTick)->Unit(benchmark::kMicrosecond);

void BM_GarageDrawSubmission(benchmark::State& state) {
    Garage garage;
    for (auto _ : state) garage.Submit();
}
BENCHMARK(BM_GarageDrawSubmission)->Unit(benchmark::kMicrosecond);

void BM_RunFrameDrawSubmission(benchmark::State& state) {
    Garage level(5);
    Scene& scene = *level.engine->ActiveScene();
    scene.FindObjectOfType<Game>()->StartLevel();
    // Short of the soldiers; the run camera gets a second to settle behind the robot.
    scene.FindObjectOfType<Player>()->GetTransform().SetPosition({0, 0, 70});
    for (int i = 0; i < 75; ++i) level.Frame();
    std::vector<DrawnRenderer> drawn;
    level.collector.Collect(*level.engine, WIDTH, HEIGHT, level.frame, &drawn);
    const auto parts = std::count_if(drawn.begin(), drawn.end(),
                                     [](const DrawnRenderer& d) { return d.onScreen; });
    state.counters["parts_on_screen"] = static_cast<double>(parts);
    state.counters["parts_drawn"] = static_cast<double>(drawn.size());
    if (parts < 300) {
        state.SkipWithError(("only " + std::to_string(parts) + " parts on screen").c_str());
        return;
    }
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        level.Submit();
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2),
                     times.end());
    state.counters["submission_median_us"] = times[times.size() / 2];
}
BENCHMARK(BM_RunFrameDrawSubmission)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
