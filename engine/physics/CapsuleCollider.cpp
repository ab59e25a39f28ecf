/*
 * Holds a capsule's radius, height and axis, and turns them into a scaled world shape; the setters
 * clamp, while Check reports bad field values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetAxis(int axis) {
    _axis = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", _radius);
    f("height", _height);
    f("axis", _axis);
}

std::string CapsuleCollider::Check() const {
    if (_radius < 0) return "field \"radius\": must not be negative";
    if (_height < 0) return "field \"height\": must not be negative";
    if (_axis < 0 || _axis > 2) return "field \"axis\": must be 0 (x), 1 (y) or 2 (z)";
    return {};
}

void CapsuleCollider::Describe(WorldShape& shape, Vector3 scale) const {
    // Clamped before it is used as an index into scale.
    const int axis = std::clamp(_axis, 0, 2);
    // The two other axes, wrapping round: for axis 1 these are 2 and 0.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    shape.kind = ShapeKind::Capsule;
    shape.axis = axis;
    shape.radius = std::max(_radius, 0.0f) * across;
    // Half the straight part, without the caps: height 2 and radius 0.5 give 0.5. A height below
    // the diameter gives 0, a ball.
    shape.halfLength = std::max(0.0f, std::max(_height, 0.0f) * scale[axis] * 0.5f - shape.radius);
}

}  // namespace lf
