#pragma once

#include <vector>

#include "engine/physics/ContactPoint.h"

namespace lf {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter receives: the other side of a new contact. The
// pointers are valid during the callback; keep a Ref to hold on to them.
struct Collision {
    Collider* collider = nullptr;
    // The other collider's rigid body, or null for a collider without one.
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // Deepest first; ties by position, so the order does not flicker.
    std::vector<ContactPoint> contacts;
};

}  // namespace lf
