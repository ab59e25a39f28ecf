/*
 * Times quaternion operations one at a time, mostly over a table of 256 prepared rotations, so
 * that building the inputs stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Quaternion.h"

namespace {

// Rotations and vectors are spread out so the compiler cannot fold the work away.
std::vector<lf::Quaternion> Rotations() {
    std::vector<lf::Quaternion> out;
    // The count must stay a power of two: the loops wrap their index with & 255, which takes 256
    // back to 0.
    for (int i = 0; i < 256; ++i) {
        out.push_back(lf::Quaternion::Euler(i * 1.3f, i * 2.7f, i * 0.9f));
    }
    return out;
}

void BM_RotateVector(benchmark::State& state) {
    auto qs = Rotations();
    lf::Vector3 v{1, 2, 3};
    std::size_t i = 0;
    for (auto _ : state) {
        // Each result feeds the next rotation, so the calls form a chain and cannot overlap
        // freely.
        v = qs[i++ & 255] * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RotateVector);

void BM_Euler(benchmark::State& state) {
    float a = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lf::Quaternion::Euler(a, a * 2, a * 3));
        a += 0.1f;
    }
}
BENCHMARK(BM_Euler);

void BM_EulerAngles(benchmark::State& state) {
    auto qs = Rotations();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(qs[i++ & 255].EulerAngles());
}
BENCHMARK(BM_EulerAngles);

void BM_LookRotation(benchmark::State& state) {
    auto qs = Rotations();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            lf::Quaternion::LookRotation(qs[i++ & 255] * lf::Vector3::Forward()));
    }
}
BENCHMARK(BM_LookRotation);

void BM_Slerp(benchmark::State& state) {
    auto qs = Rotations();
    std::size_t i = 0;
    for (auto _ : state) {
        // Both indices are masked separately, so i = 250 pairs with 257 & 255 = 1.
        benchmark::DoNotOptimize(lf::Quaternion::Slerp(qs[i & 255], qs[(i + 7) & 255], 0.3f));
        ++i;
    }
}
BENCHMARK(BM_Slerp);

}  // namespace

BENCHMARK_MAIN();
