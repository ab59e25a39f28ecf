/*
 * Ties a collider to the physics world and places its shape. OnEnable registers it and OnDisable
 * removes it; between the two _world is set, and changes to the shape or trigger flag are passed
 * on. Outside that time the setters only store the value.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(Collider);

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    if (_world) _world->ColliderTriggerChanged(*this);
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world) _world->ColliderChanged(*this);
}

lf::Bounds Collider::Bounds() const {
    WorldShape shape;
    ComputeWorldShape(Pose::Of(GetTransform()), shape);
    return lf::Bounds::FromMinMax(shape.aabbMin, shape.aabbMax);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object; a disabled body is passed over and the search goes on
    // upwards.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (auto* rb = CachedCast<Rigidbody>(c.get()); rb && rb->IsActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider::ComputeWorldShape(const Pose& pose, WorldShape& out) const {
    // Sizes use the absolute scale, but the centre below keeps the sign, so a mirrored object
    // mirrors its offset: scale -2 and centre 1 give -2.
    const Vector3 scale{std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)};
    out.rotation = pose.rotation;
    out.centre = pose.position + pose.rotation * Vector3::Scale(pose.scale, _center);
    Describe(out, scale);
    out.Finish();
}

void Collider::Fields(FieldVisitor& f) {
    f("isTrigger", _isTrigger);
    f("center", _center);
}

void Collider::OnEnable() {
    _world = &GetEngine().Get<PhysicsWorld>();
    _world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
    _world = nullptr;
}

}  // namespace lf
