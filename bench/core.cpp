#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

constexpr int BEHAVIOURS = 10000;
constexpr int SUBSCRIBERS = 10;
// The goals are judged on medians: other work on the machine makes single runs jumpy.
constexpr int REPEATS = 5;

// The least an Update can do that the compiler must still do.
class Ticker : public lf::Behaviour {
public:
    void Update() override { ++_ticks; }
    long Ticks() const { return _ticks; }

private:
    long _ticks = 0;
};

struct World {
    World() : engine(lf::EngineOptions{.echoLog = false}) {
        lf::Scene& scene = engine.CreateScene("Bench");
        for (int i = 0; i < BEHAVIOURS; ++i)
            tickers.push_back(&scene.CreateObject("ticker").AddComponent<Ticker>());
        engine.Tick(0.0f);  // every Start done
    }
    lf::Engine engine;
    std::vector<lf::Behaviour*> tickers;
};

void BM_SceneUpdate(benchmark::State& state) {
    World world;
    lf::Scene& scene = *world.engine.ActiveScene();
    for (auto _ : state) scene.Update();
    benchmark::DoNotOptimize(static_cast<Ticker*>(world.tickers[0])->Ticks());
    state.SetItemsProcessed(state.iterations() * BEHAVIOURS);
}
BENCHMARK(BM_SceneUpdate)->Repetitions(REPEATS)->DisplayAggregatesOnly();

// The floor: the same virtual call over the same objects, by hand.
void BM_HandLoopUpdate(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (lf::Behaviour* b : world.tickers) b->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(static_cast<Ticker*>(world.tickers[0])->Ticks());
    state.SetItemsProcessed(state.iterations() * BEHAVIOURS);
}
BENCHMARK(BM_HandLoopUpdate)->Repetitions(REPEATS)->DisplayAggregatesOnly();

// A whole frame with no physics step due: starts, updates, routines, late updates.
void BM_EngineTick(benchmark::State& state) {
    World world;
    for (auto _ : state) world.engine.Tick(0.0f);
    state.SetItemsProcessed(state.iterations() * BEHAVIOURS);
}
BENCHMARK(BM_EngineTick);

class Listener {
public:
    void OnValue(int v) { _sum += v; }
    long Sum() const { return _sum; }

private:
    long _sum = 0;
};

void BM_EventRaise10(benchmark::State& state) {
    std::vector<Listener> listeners(SUBSCRIBERS);
    lf::Event<int> event;
    for (Listener& l : listeners) event.Subscribe(&l, &Listener::OnValue);
    int v = 0;
    for (auto _ : state) event.Raise(++v);
    benchmark::DoNotOptimize(listeners[0].Sum());
}
BENCHMARK(BM_EventRaise10)->Repetitions(REPEATS)->DisplayAggregatesOnly();

// The same with components as subscribers: each call first checks its object is alive.
class ListeningBehaviour : public lf::Behaviour {
public:
    void OnValue(int v) { _sum += v; }
    long Sum() const { return _sum; }

private:
    long _sum = 0;
};

void BM_EventRaise10Behaviours(benchmark::State& state) {
    lf::Engine engine(lf::EngineOptions{.echoLog = false});
    lf::Scene& scene = engine.CreateScene("Bench");
    std::vector<ListeningBehaviour*> listeners;
    lf::Event<int> event;
    for (int i = 0; i < SUBSCRIBERS; ++i) {
        listeners.push_back(&scene.CreateObject("listener").AddComponent<ListeningBehaviour>());
        event.Subscribe(listeners.back(), &ListeningBehaviour::OnValue);
    }
    int v = 0;
    for (auto _ : state) event.Raise(++v);
    benchmark::DoNotOptimize(listeners[0]->Sum());
}
BENCHMARK(BM_EventRaise10Behaviours)->Repetitions(REPEATS)->DisplayAggregatesOnly();

void BM_EventRaise10Functions(benchmark::State& state) {
    long sum = 0;
    lf::Event<int> event;
    for (int i = 0; i < SUBSCRIBERS; ++i) event.Subscribe([&sum](int v) { sum += v; });
    int v = 0;
    for (auto _ : state) event.Raise(++v);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise10Functions);

void BM_EventRaiseEmpty(benchmark::State& state) {
    lf::Event<int> event;
    int v = 0;
    for (auto _ : state) event.Raise(++v);
}
BENCHMARK(BM_EventRaiseEmpty);

// An object with a few components of different types, as a robot part has:
// a lookup that finds the last one and one that finds nothing.
template <int N>
class Part : public lf::Behaviour {};
class Absent : public lf::Behaviour {};

template <class Wanted>
void BM_GetComponent(benchmark::State& state) {
    lf::Engine engine(lf::EngineOptions{.echoLog = false});
    lf::GameObject& object = engine.CreateScene("Bench").CreateObject("part");
    object.AddComponent<Part<0>>();
    object.AddComponent<Part<1>>();
    object.AddComponent<Part<2>>();
    object.AddComponent<Part<3>>();
    object.AddComponent<ListeningBehaviour>();
    for (auto _ : state) benchmark::DoNotOptimize(object.GetComponent<Wanted>());
}
BENCHMARK(BM_GetComponent<ListeningBehaviour>)->Name("BM_GetComponentHit");
BENCHMARK(BM_GetComponent<Absent>)->Name("BM_GetComponentMiss");

// Keeps each benchmark's median time (or its one time) so the goals can be
// checked at the end.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                nanos[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                nanos[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanos;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& n = reporter.nanos;
    if (n.count("BM_SceneUpdate") && n.count("BM_HandLoopUpdate"))
        std::printf("Update dispatch over %d behaviours: %.2fx the hand loop (goal: at most 1.5)\n",
                    BEHAVIOURS, n.at("BM_SceneUpdate") / n.at("BM_HandLoopUpdate"));
    if (n.count("BM_EventRaise10"))
        std::printf("Event raise, %d subscribers: %.1f ns (goal: under 100)\n", SUBSCRIBERS,
                    n.at("BM_EventRaise10"));
    benchmark::Shutdown();
    return 0;
}
