#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Pose.h"
#include "engine/physics/WorldShape.h"

namespace lf {

class Collider;
class Rigidbody;

// The physics world's entry for one collider in it, by slot number.
struct ColliderRecord {
    Collider* collider = nullptr;  // null: the slot is free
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
};

}  // namespace lf
