/*
 * Holds a box's size and turns it into world half extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::SetSize(Vector3 size) {
    _size = Vector3::Max(size, Vector3::Zero());
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("size", _size);
}

std::string BoxCollider::Check() const {
    if (_size.x < 0 || _size.y < 0 || _size.z < 0) return "field \"size\": must not be negative";
    return {};
}

void BoxCollider::Describe(WorldShape& shape, Vector3 scale) const {
    shape.kind = ShapeKind::Box;
    // Clamped again because Fields hands out _size without SetSize's clamp. A size of 2 at scale 3
    // gives a half extent of 3.
    shape.halfExtents = Vector3::Scale(Vector3::Max(_size, Vector3::Zero()), scale) * 0.5f;
}

}  // namespace lf
