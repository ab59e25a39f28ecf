// Cost of one SetInt on the progress store: each call is a committed transaction.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStoreBackend.h"

namespace {

namespace fs = std::filesystem;

using lf::bench::ScratchFolder;

struct Figures {
    double median;
    double p99;
    std::size_t calls;
};
// The last (longest) run of each case, printed once at the end.
std::map<std::string, Figures> g_figures;

// Times each call on its own so the median (the goal) is reported, not only the mean.
void TimeSetInt(benchmark::State& state, lf::KeyValueStore& store, const char* what) {
    std::vector<double> millis;
    // Vector growth past this size falls outside the start/end pair, so it can't distort a sample,
    // though the library's own mean would include it.
    millis.reserve(100000);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The value goes up on every call, so no call writes the number the store already holds.
        store.SetInt("Balance", ++value);
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Sorting waits until the loop has ended, because only the loop counts towards the benchmark's
    // time.
    std::sort(millis.begin(), millis.end());
    // A case skipped with an error runs no iterations, and with no samples the indexing below
    // would read out of range.
    if (millis.empty()) return;
    state.counters["median_ms"] = millis[millis.size() / 2];
    // The index stays below the size for any non-empty list: 1000 samples give index 990, and one
    // sample gives index 0.
    state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
    g_figures[what] = {millis[millis.size() / 2], millis[millis.size() * 99 / 100], millis.size()};
}

void BM_SetIntFileStore(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the store goes first, then the
    // folder holding its database.
    ScratchFolder folder;
    lf::Log log;
    auto store = lf::KeyValueStore::OpenFile((folder.path / "progress.db").string(), log);
    if (!store->IsPersistent()) state.SkipWithError("no file store");
    TimeSetInt(state, *store, "file store");
}

// The two synchronous levels side by side, behind the same store.
void BM_SetIntSyncLevel(benchmark::State& state) {
    ScratchFolder folder;
    lf::Log log;
    // The argument comes from the registration below: 0 selects Normal and 1 selects Full.
    const auto sync = state.range(0) == 0 ? lf::SqliteSync::Normal : lf::SqliteSync::Full;
    state.SetLabel(state.range(0) == 0 ? "NORMAL" : "FULL");
    lf::KeyValueStore store(
        lf::SqliteStoreBackend::Open((folder.path / "progress.db").string(), log, sync));
    if (!store.IsPersistent()) state.SkipWithError("no file store");
    TimeSetInt(state, store, state.range(0) == 0 ? "file store, NORMAL" : "file store, FULL");
}

// Needs no scratch folder; it is the baseline to compare the file cases with.
void BM_SetIntMemoryStore(benchmark::State& state) {
    lf::KeyValueStore store;
    TimeSetInt(state, store, "memory store");
}

void BM_GetIntFileStore(benchmark::State& state) {
    ScratchFolder folder;
    lf::Log log;
    auto store = lf::KeyValueStore::OpenFile((folder.path / "progress.db").string(), log);
    // Written once before timing, so the loop reads a key that exists rather than falling back to
    // the default.
    store->SetInt("Balance", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Balance", 0));
}

}  // namespace

BENCHMARK(BM_SetIntFileStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntSyncLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntMemoryStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetIntFileStore)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Cases left out by a filter or skipped have no entry here, and the map prints the rest in
    // name order.
    for (const auto& [what, f] : g_figures) {
        std::printf(
            "%-20s SetInt median %.4f ms, p99 %.4f ms over %zu calls (goal: median < 0.2 ms)\n",
            (what + ":").c_str(), f.median, f.p99, f.calls);
    }
    return 0;
}
