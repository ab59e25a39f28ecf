#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace lf {

void WorldShape::Finish() {
    axes[0] = rotation * Vector3::Right();
    axes[1] = rotation * Vector3::Up();
    axes[2] = rotation * Vector3::Forward();
    Vector3 e;
    switch (kind) {
        case ShapeKind::Box:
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
    if (kind == ShapeKind::Box)
        return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

}  // namespace lf
