/*
 * Tests a point or another box against an axis-aligned box by comparing centre distances with half
 * sizes on each axis; faces that just touch count.
 */
#include "engine/physics/Bounds.h"

#include <cmath>

namespace lf {

bool Bounds::Contains(Vector3 p) const {
    return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y &&
           std::abs(p.z - center.z) <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    return std::abs(center.x - other.center.x) <= extents.x + other.extents.x &&
           std::abs(center.y - other.center.y) <= extents.y + other.extents.y &&
           std::abs(center.z - other.center.z) <= extents.z + other.extents.z;
}

}  // namespace lf
