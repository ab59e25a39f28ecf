#include "app/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace lf {
namespace {

// The clip-space depth of a point `depth` in front of the camera.
float NdcDepth(const Matrix4& projection, float depth) {
    const float z = projection.At(2, 2) * depth + projection.At(2, 3);
    const float w = projection.At(3, 2) * depth + projection.At(3, 3);
    return std::fabs(w) > 1e-12f ? z / w : z;
}

}  // namespace

ShadowFit ShadowFit::Fit(const Matrix4& inverseViewProjection, const Matrix4& projection,
                         Vector3 toSun, float distance, int mapSize) {
    const float nearZ = -1;
    const float farZ = std::min(NdcDepth(projection, distance), 1.0f);
    Vector3 corners[8];
    Vector3 center;
    for (int i = 0; i < 8; ++i) {
        const Vector3 ndc{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? farZ : nearZ};
        corners[i] = inverseViewProjection.MultiplyPoint(ndc);
        center += corners[i] / 8;
    }
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, center));
    // A lens blend changes the radius a little each frame; steps keep the texel size steady.
    radius = std::ceil(radius * 2) / 2;

    const Vector3 up = std::fabs(toSun.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    const Matrix4 view = Matrix4::View(Vector3::Zero(), Quaternion::LookRotation(-toSun, up));
    const Vector3 c = view.MultiplyPoint3x4(center);
    ShadowFit fit;
    fit.radius = radius;
    fit.texel = 2 * radius / static_cast<float>(mapSize);
    const float cx = std::floor(c.x / fit.texel) * fit.texel;
    const float cy = std::floor(c.y / fit.texel) * fit.texel;
    // The sun looks along its +z: toward it is smaller z.
    const float zNear = c.z - radius - CASTER_REACH, zFar = c.z + radius;
    Matrix4 ortho;
    ortho.At(0, 0) = 1 / radius;
    ortho.At(0, 3) = -cx / radius;
    ortho.At(1, 1) = 1 / radius;
    ortho.At(1, 3) = -cy / radius;
    ortho.At(2, 2) = 2 / (zFar - zNear);
    ortho.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    fit.viewProjection = ortho * view;
    fit.center = center;
    return fit;
}

}  // namespace lf
