#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderRecord.h"

namespace lf {

class BulletBackend;
class PhysicsQueries;
class PhysicsSettings;

// Most dynamic bodies of a level spend most steps touching nothing (a
// bullet in flight): for those the world moves the body itself, as Bullet
// would (drag, gravity and forces, then the move), and keeps it out of
// Bullet, which then has only the bodies near something to step. Fast
// bodies that Bullet stepped are swept along their way afterwards so they
// do not pass through thin things.
class BodyFlights {
public:
    using Records = std::vector<ColliderRecord>;
    using Bodies = std::vector<BodyRecord>;

    BodyFlights(Records& colliders, Bodies& bodies, PhysicsQueries& queries, BulletBackend& backend,
                const PhysicsSettings& settings)
        : _colliders(colliders),
          _bodies(bodies),
          _queries(queries),
          _backend(backend),
          _settings(settings) {}

    // Before Bullet's step: each dynamic body flies (its next pose is set)
    // or is handed to Bullet.
    void Plan(float dt);
    // After Bullet's step, for a fast body it moved: stops it just inside
    // the first solid thing between its old and new `position`.
    void Sweep(std::uint32_t body, Vector3& position, Quaternion rotation);
    // Takes a body out of Bullet, keeping its motion.
    void Land(std::uint32_t body);

private:
    // How far the body reaches from its origin.
    float Reach(const BodyRecord& body) const;

    Records& _colliders;
    Bodies& _bodies;
    PhysicsQueries& _queries;
    BulletBackend& _backend;
    const PhysicsSettings& _settings;
};

}  // namespace lf
