#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Pose.h"
#include "engine/physics/WorldShape.h"

namespace lf {

class PhysicsWorld;
class Rigidbody;

// A solid shape or a trigger volume on an object. It is in the physics
// world while it is enabled on an active object, and follows its object's
// position, rotation and lossy scale each physics step. Authored fields:
// "isTrigger" and "center" (local offset, scaled with the object).
class Collider : public Behaviour {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    // The world box around the collider where its object stands now, enabled
    // or not.
    lf::Bounds Bounds() const;
    // The nearest enabled rigid body on this object or above it, if any.
    Rigidbody* AttachedRigidbody() const;
    // The shape at the given pose of its object.
    void ComputeWorldShape(const Pose& pose, WorldShape& out) const;

    void Fields(FieldVisitor& f) override;
    // Registration with the physics world; derived colliders keep it.
    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    // Kind and size of the shape at the given absolute scale.
    virtual void Describe(WorldShape& shape, Vector3 scale) const = 0;
    // A size or other shape field changed at run time.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vector3 _center;
    PhysicsWorld* _world = nullptr;
    std::uint32_t _slot = 0;
};

}  // namespace lf
