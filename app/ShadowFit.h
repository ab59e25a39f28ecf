#pragma once

#include "app/Matrix4.h"
#include "engine/math/Vector3.h"

namespace lf {

// The sun's orthographic view for one shadow map over the nearest part of what the
// camera sees: a box round the sphere that holds the view frustum out to `distance`,
// reaching further toward the sun so casters outside the view still land in it.
// The sphere's size depends only on the lens, and the box moves in whole texels,
// so shadow edges stay put as the camera moves.
struct ShadowFit {
    // Metres the box reaches toward the sun beyond the sphere (tall things behind the view).
    static constexpr float CASTER_REACH = 80;

    Matrix4 viewProjection;  // world to the sun's clip space
    Vector3 center;          // of the covered sphere
    float radius = 0;
    float texel = 0;  // metres per shadow-map texel

    // `inverseViewProjection` and `projection` are the camera's; `toSun` a unit vector.
    static ShadowFit Fit(const Matrix4& inverseViewProjection, const Matrix4& projection,
                         Vector3 toSun, float distance, int mapSize);
};

}  // namespace lf
