/*
 * Keeps a sphere's radius, exposes it as a field and hands it, scaled, to the shape that the
 * queries and the backend use.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", _radius);
}

std::string SphereCollider::Check() const {
    if (_radius < 0) return "field \"radius\": must not be negative";
    return {};
}

void SphereCollider::Describe(WorldShape& shape, Vector3 scale) const {
    shape.kind = ShapeKind::Sphere;
    // Radius 0.5 with scale (1, 3, 2) gives 1.5: the ball stays round and covers the widest axis.
    shape.radius = std::max(_radius, 0.0f) * std::max({scale.x, scale.y, scale.z});
}

}  // namespace lf
