#pragma once

#include "engine/math/Vector3.h"

namespace lf {

// An axis-aligned box in world space: a collider's extent as queries see it.
struct Bounds {
    Vector3 center;
    // Half the size along each axis.
    Vector3 extents;

    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& other) const;
};

}  // namespace lf
