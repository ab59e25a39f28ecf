#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Pose.h"
#include "engine/physics/WorldShape.h"

namespace lf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The physics world's entry for one collider in it, by slot number.
struct ColliderRecord {
    Collider* collider = nullptr;  // null: the slot is free
    // Its object and transform, kept so the step does not look them up.
    const GameObject* object = nullptr;
    const Transform* transform = nullptr;
    // Bumped each time the slot is freed, so stale events can tell.
    std::uint32_t generation = 0;
    WorldShape shape;
    // The object's pose when the shape was last placed.
    Pose pose;
    int layer = 0;
    // The slot of the rigid body it belongs to (kinematic or dynamic), or -1.
    std::int32_t body = -1;
    bool trigger = false;
    // Built into the backend (alone, or as a part of its dynamic body).
    bool built = false;
    bool queued = false;
    // A solid part of a dynamic body, which moves it.
    bool part = false;
};

// A solid collider of a dynamic body, as the body is built from it.
struct BodyPart {
    std::uint32_t slot;
    WorldShape shape;
};

// The physics world's entry for one rigid body in it.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;  // null: the slot is free
    // The pose this body last left in its transform.
    Pose pose;
    // The collider slots it is built from.
    std::vector<std::uint32_t> parts;
    int layer = 0;
    bool dynamic = false;
    bool queued = false;
    // A dynamic body with nothing near it flies: the world moves it itself
    // and Bullet does not hold it. Its motion is kept here meanwhile.
    bool flying = true;
    Vector3 velocity, angularVelocity, force;
    // This step's flight, written back after the step.
    bool flew = false;
    Pose next;
};

}  // namespace lf
