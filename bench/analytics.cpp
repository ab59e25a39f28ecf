// Cost of reporting 10,000 analytics events and committing them with one Flush.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/support/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsClient.h"

namespace {

namespace fs = std::filesystem;

constexpr int EVENTS = 10000;

using lf::bench::ScratchFolder;

// The slowest and typical round of each case, printed once at the end.
std::map<std::string, std::pair<double, double>> g_figures;

// Times each round with its own clock beside the library's, because the closing summary needs the
// worst round as well as the mean. One round is EVENTS calls of LogEvent and the Flush after them.
void LogEvents(benchmark::State& state, lf::AnalyticsClient& client, const std::string& what) {
    double worst = 0;
    double total = 0;
    int rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < EVENTS; ++i) {
            client.LogEvent("level_complete", {{"level", i}, {"time_spent", 30}});
        }
        // Flush lies inside the timed span, so the figure includes the commit and not just the
        // queueing.
        client.Flush();
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        worst = std::max(worst, ms);
        total += ms;
        ++rounds;
    }
    state.SetItemsProcessed(state.iterations() * EVENTS);
    // The library may call a benchmark several times while it settles the iteration count; each
    // call overwrites the entry, so the last one is printed. A skipped case runs no rounds and
    // leaves no entry, which also avoids dividing by zero.
    if (rounds > 0) g_figures[what] = {total / rounds, worst};
}

void BM_TenThousandEventsFileOutbox(benchmark::State& state) {
    ScratchFolder folder;
    lf::Log log;
    lf::AnalyticsClient client((folder.path / "analytics.db").string(), log);
    // After SkipWithError the loop in LogEvents has no iterations, so a client without its file is
    // not timed under the file's name.
    if (!client.IsOutboxPersistent()) state.SkipWithError("no outbox file");
    LogEvents(state, client, "file outbox");
}

void BM_TenThousandEventsMemoryOutbox(benchmark::State& state) {
    lf::Log log;
    lf::AnalyticsClient client(log);
    LogEvents(state, client, "memory outbox");
}

// With the logging switch on (lines kept, not echoed): the developer build's cost.
void BM_TenThousandEventsLogging(benchmark::State& state) {
    ScratchFolder folder;
    lf::Log log;
    log.SetEcho(false);
    // Declared after the folder and the log, the client is destroyed before them.
    lf::AnalyticsClient client((folder.path / "analytics.db").string(), log);
    client.SetLoggingEnabled(true);
    LogEvents(state, client, "file outbox, logging on");
}

}  // namespace

BENCHMARK(BM_TenThousandEventsFileOutbox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandEventsMemoryOutbox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandEventsLogging)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [what, figures] : g_figures) {
        // The longest label, "file outbox, logging on:", has 24 characters and fits the 25-wide
        // column. The goal is only printed: a slower mean does not change the exit code.
        std::printf("%-25s %d events + Flush: %.2f ms mean, %.2f ms worst (goal: < 50 ms)\n",
                    (what + ":").c_str(), EVENTS, figures.first, figures.second);
    }
    return 0;
}
