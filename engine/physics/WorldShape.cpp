/*
 * Turns a placed shape's kind, sizes, centre and rotation into world axes, a bounding box and a
 * bounding radius. The results are stored, so Finish has to run again after one of those inputs
 * changes; SegmentA and SegmentB read the axes it leaves.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace lf {

void WorldShape::Finish() {
    // The columns of the rotation matrix, from the (unit) quaternion at once.
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    axes[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    axes[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    axes[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
    Vector3 e;
    switch (kind) {
        case ShapeKind::Box:
            // Each world axis sums what the three half edges reach along it: half extents (2, 1,
            // 1) turned 45 degrees about z give 1.414 + 0.707 = 2.12 along x.
            for (int k = 0; k < 3; ++k)
                e[k] = std::abs(axes[0][k]) * halfExtents.x + std::abs(axes[1][k]) * halfExtents.y +
                       std::abs(axes[2][k]) * halfExtents.z;
            boundRadius = halfExtents.Magnitude();
            break;
        case ShapeKind::Sphere:
            e = {radius, radius, radius};
            boundRadius = radius;
            break;
        case ShapeKind::Capsule:
            for (int k = 0; k < 3; ++k) e[k] = std::abs(axes[axis][k]) * halfLength + radius;
            boundRadius = halfLength + radius;
            break;
    }
    aabbMin = centre - e;
    aabbMax = centre + e;
}

float WorldShape::InnerRadius() const {
    if (kind == ShapeKind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

}  // namespace lf
