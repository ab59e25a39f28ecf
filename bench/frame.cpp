// One frame of the level-1 garage on the CPU: the engine tick plus our draw
// submission (the scene walked into instance lists, the widgets into ImGui draw
// lists), without the GL driver's work. Goal: under 1 ms. `limbforge --stats`
// prints the same figure from the running game.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "app/SceneCollector.h"
#include "app/SceneFrame.h"
#include "app/WidgetRenderer.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/storage/KeyValueStore.h"

namespace lf {
namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

// The garage of a robot wearing a limb of each kind, as a returning player sees it.
class Garage {
public:
    Garage() {
        std::error_code ec;
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        engine = std::make_unique<Engine>(EngineOptions{App::FindContentRoot("", exe), 1, false});
        auto store = KeyValueStore::InMemory();
        for (const char* kind : {"Head", "Arm", "Body", "Leg"}) {
            store->SetInt(std::string(kind) + "ID", 0);
            store->SetInt(std::string(kind) + "_1", 1);
            store->SetInt(std::string(kind) + "_1Select", 1);
        }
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

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
