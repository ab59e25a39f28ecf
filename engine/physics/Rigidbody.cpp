/*
 * Keeps a body's settings and velocities in plain members and passes changes on to the physics
 * world while the component is enabled. OnEnable sets `_world` and OnDisable clears it, and that
 * pointer decides each path: when null, setters only store and velocity getters return the stored
 * values. When set, the world answers velocity and sleep queries and is told of each change.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

template <>
struct EnumNames<CollisionDetectionMode> {
    static constexpr std::array<std::string_view, 2> names{"Discrete", "Continuous"};
};

LF_REGISTER_COMPONENT(Rigidbody);

namespace {
// Mass must stay above zero: a zero mass would make Bullet treat the body as static.
constexpr float MIN_MASS = 1e-6f;
}  // namespace

// Clamping here keeps the division in AddForce finite: SetMass(0) stores 1e-6.
void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, MIN_MASS);
    SettingsChanged();
}
void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    SettingsChanged();
}
void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    SettingsChanged();
}
void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    SettingsChanged();
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    SettingsChanged();
}
void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    _collisionDetection = mode;
    SettingsChanged();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not reach BodyKindChanged, which is a separate path from
    // SettingsChanged.
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    if (_world) _world->BodyKindChanged(*this);
}

void Rigidbody::SettingsChanged() {
    if (_world) _world->BodySettingsChanged(*this);
}

Vector3 Rigidbody::Velocity() const { return _world ? _world->BodyVelocity(*this) : _velocity; }

void Rigidbody::SetVelocity(Vector3 velocity) {
    // Stored even while in the world, though Velocity() then reads the world's value instead.
    _velocity = velocity;
    if (_world) _world->SetBodyVelocity(*this, velocity);
}

Vector3 Rigidbody::AngularVelocity() const {
    return _world ? _world->BodyAngularVelocity(*this) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    _angularVelocity = velocity;
    if (_world) _world->SetBodyAngularVelocity(*this, velocity);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    if (_world) {
        _world->AddBodyForce(*this, force, mode);
        return;
    }
    // Out of the world only the immediate modes mean anything.
    if (mode == ForceMode::Impulse) _velocity += force / _mass;
    // With mass 2, an impulse of 6 adds 3 to the velocity, while a VelocityChange of 6 adds all 6.
    if (mode == ForceMode::VelocityChange) _velocity += force;
}

bool Rigidbody::IsSleeping() const { return _world && _world->BodySleeping(*this); }

void Rigidbody::WakeUp() {
    if (_world) _world->WakeBody(*this);
}

// Passes the members themselves, so the setters' clamps don't apply here; Check tests the ranges
// instead.
void Rigidbody::Fields(FieldVisitor& f) {
    f("mass", _mass);
    f("drag", _drag);
    f("angularDrag", _angularDrag);
    f("useGravity", _useGravity);
    f("isKinematic", _isKinematic);
    f("freezeRotation", _freezeRotation);
    f("collisionDetection", _collisionDetection);
}

std::string Rigidbody::Check() const {
    // Written as a negation so that NaN is rejected too.
    if (!(_mass > 0)) return "field \"mass\": must be above 0";
    if (_drag < 0) return "field \"drag\": must not be negative";
    if (_angularDrag < 0) return "field \"angularDrag\": must not be negative";
    return {};
}

void Rigidbody::OnEnable() {
    _world = &GetEngine().Get<PhysicsWorld>();
    _world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // The world must drop the body before the pointer is cleared; a repeated call then does
    // nothing.
    if (_world) _world->RemoveBody(*this);
    _world = nullptr;
}

}  // namespace lf
