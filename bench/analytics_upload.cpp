// Draining a 10,000-record outbox backlog to an endpoint on this machine, per batch size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "bench/support/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/AnalyticsUploader.h"
#include "tests/support/LocalHttpServer.h"

namespace {

constexpr int BACKLOG = 10000;
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";

// Mean time per drain, by batch size, printed once at the end.
std::map<std::int64_t, double> g_drainMs;

// Each round refills the same outbox file with BACKLOG records and then times a new uploader until
// it has sent that many.
void BM_DrainBacklog(benchmark::State& state) {
    const auto batch = static_cast<std::size_t>(state.range(0));
    lf::bench::ScratchFolder folder;
    const std::string path = (folder.path / "analytics.db").string();
    lf::Log log;
    log.SetEcho(false);
    lf::LocalHttpServer server;
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner scope destroys the writer while timing is paused, so closing it is not
            // measured and it is gone before the uploader opens the same path.
            lf::AnalyticsClient writer(path, log);
            for (int i = 0; i < BACKLOG; ++i) {
                writer.LogEvent("level_complete", {{"level", i}, {"time_spent", 30}});
            }
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto uploader = lf::AnalyticsUploader::Start(path, server.Url(), KEY, log, nullptr, batch);
        while (uploader->SentCount() < BACKLOG) std::this_thread::yield();
        // Destroying the uploader counts towards the drain time, as the clock is read only
        // afterwards.
        uploader.reset();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                       .count();
    }
    state.SetItemsProcessed(state.iterations() * BACKLOG);
    // The mean is keyed by batch size, so a later call with the same size replaces the earlier
    // figure.
    g_drainMs[state.range(0)] = totalMs / static_cast<double>(state.iterations());
}

}  // namespace

// Real time is used because this thread merely polls and yields during the drain, so its CPU time
// would say little about the upload.
BENCHMARK(BM_DrainBacklog)
    ->Arg(100)
    ->Arg(lf::AnalyticsUploader::DEFAULT_BATCH)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [batch, ms] : g_drainMs) {
        // ms is a double, so the rate keeps its fraction until printed: 500 ms for 10000 records
        // gives 20000 records/s.
        std::printf("%d records in batches of %lld: %.1f ms to drain (%.0f records/s)\n", BACKLOG,
                    static_cast<long long>(batch), ms, BACKLOG / ms * 1000);
    }
    return 0;
}
