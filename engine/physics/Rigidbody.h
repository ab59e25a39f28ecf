#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace lf {

class PhysicsWorld;

// How AddForce changes the velocity. Force and Acceleration act over the
// next physics step (Force: by force × step ÷ mass; Acceleration: by
// acceleration × step); Impulse (÷ mass) and VelocityChange act at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Continuous sweeps each step keep a small fast body from passing through
// thin things.
enum class CollisionDetectionMode { Discrete, Continuous };

// Makes its object's colliders (and those of children without a body of
// their own) one body. Kinematic: the body follows its transform and pushes
// dynamic bodies; dynamic: the physics step moves it and writes its pose
// back to the transform. Authored fields: "mass", "drag", "angularDrag",
// "useGravity", "isKinematic", "freezeRotation", "collisionDetection"
// ("Discrete" or "Continuous").
class Rigidbody : public Behaviour {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode CollisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A dynamic body at rest for a while sleeps until something touches it.
    bool IsSleeping() const;
    void WakeUp();

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    void SettingsChanged();

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _freezeRotation = false;
    CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;
    // Kept while the body is out of the world (and for kinematic bodies).
    Vector3 _velocity;
    Vector3 _angularVelocity;
    PhysicsWorld* _world = nullptr;
    std::uint32_t _slot = 0;
};

}  // namespace lf
