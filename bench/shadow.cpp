// The CPU side of the sun's shadow each frame: the sun's bearing from the camera and
// the shadow map's box fitted to the run camera's view. The shadow pass's GL calls
// are the driver's work; `limbforge --stats` prints their time ("shadow pass").
#include <benchmark/benchmark.h>

#include "app/Matrix4.h"
#include "app/ShadowFit.h"
#include "app/SunBearing.h"

namespace lf {
namespace {

void BM_SunAndShadowFit(benchmark::State& state) {
    const Matrix4 projection = Matrix4::Perspective(55, 540.0f / 960.0f, 0.3f, 500);
    const LightSettings light;
    SunBearing sun;
    float z = 0;
    for (auto _ : state) {
        const Quaternion rotation = Quaternion::Euler(20, 0.01f * z, 0);
        const Matrix4 viewProjection = projection * Matrix4::View({0, 6, z - 8}, rotation);
        const Vector3 toSun = sun.Follow(rotation, light);
        benchmark::DoNotOptimize(ShadowFit::Fit(Matrix4::Inverse(viewProjection), projection,
                                                toSun, light.shadowDistance, 2048));
        z += 0.1f;
    }
}
BENCHMARK(BM_SunAndShadowFit);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
