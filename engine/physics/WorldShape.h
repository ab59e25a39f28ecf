#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

// A collider's shape placed in the world with its scale applied: what the
// queries test against and what the backend builds its shapes from.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    // Capsule: the local axis (0 x, 1 y, 2 z) its core segment lies along.
    int axis = 1;
    Vector3 centre;
    Quaternion rotation;
    // World directions of the shape's local x, y and z axes.
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    // Box.
    Vector3 halfExtents;
    // Sphere and capsule.
    float radius = 0;
    // Capsule: half the length of the core segment (0 makes it a sphere).
    float halfLength = 0;
    Vector3 aabbMin, aabbMax;
    // Radius of a ball around the centre that holds the shape.
    float boundRadius = 0;

    // Fills axes, the bounding box and the bounding radius from the other fields.
    void Finish();
    Vector3 SegmentA() const { return centre - axes[axis] * halfLength; }
    Vector3 SegmentB() const { return centre + axes[axis] * halfLength; }
    // The smallest distance from the centre to the surface, for fast-body settings.
    float InnerRadius() const;
};

}  // namespace lf
