#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldShape.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
class btSphereShape;

namespace lf {

// The Bullet side of the physics world: one collision object per solid
// collider that stands alone (static or kinematic) and one rigid body per
// dynamic Rigidbody, all addressed by the world's slot numbers. Trigger
// volumes and fast bodies' sweeps are the world's own. No Bullet type leaves
// this folder.
class BulletBackend {
public:
    struct BodySettings {
        float mass = 1;
        float linearDamping = 0;
        float angularDamping = 0;
        bool useGravity = true;
        bool freezeRotation = false;
    };

    explicit BulletBackend(Vector3 gravity);
    BulletBackend(const BulletBackend&) = delete;
    BulletBackend& operator=(const BulletBackend&) = delete;
    ~BulletBackend();

    void SetGravity(Vector3 gravity);

    // group: the collider's layer bit; mask: the layers it collides with;
    // body: its rigid body's slot or -1. A collider with a body is kinematic.
    void CreateStandalone(std::uint32_t slot, const WorldShape& shape, int group, int mask,
                          std::int32_t body);
    void DestroyStandalone(std::uint32_t slot);
    void MoveStandalone(std::uint32_t slot, const WorldShape& shape);
    // New size, same everything else.
    void ReshapeStandalone(std::uint32_t slot, const WorldShape& shape);
    void SetStandaloneFilter(std::uint32_t slot, int group, int mask);

    void CreateBody(std::uint32_t body, const BodySettings& settings, Vector3 velocity,
                    Vector3 angularVelocity);
    void DestroyBody(std::uint32_t body);
    void SetBodySettings(std::uint32_t body, const BodySettings& settings);
    // Builds the body's shape from its solid parts at the given pose, out of
    // the world.
    void BuildBody(std::uint32_t body, const std::vector<BodyPart>& parts, Vector3 position,
                   Quaternion rotation, int group, int mask);
    // Into the world with this state, for a step near other things.
    void Resume(std::uint32_t body, Vector3 position, Quaternion rotation, Vector3 velocity,
                Vector3 angularVelocity, Vector3 force);
    // Out of the world (if in), giving back its velocities and pending force.
    void Suspend(std::uint32_t body, Vector3& velocity, Vector3& angularVelocity, Vector3& force);
    // Force added since the last step.
    Vector3 PendingForce(std::uint32_t body) const;
    void SetBodyFilter(std::uint32_t body, int group, int mask);
    void TeleportBody(std::uint32_t body, Vector3 position, Quaternion rotation);
    // False while the body sleeps or is out of the world: Bullet moved nothing.
    bool ReadBodyPose(std::uint32_t body, Vector3& position, Quaternion& rotation) const;
    Vector3 Velocity(std::uint32_t body) const;
    void SetVelocity(std::uint32_t body, Vector3 velocity);
    Vector3 AngularVelocity(std::uint32_t body) const;
    void SetAngularVelocity(std::uint32_t body, Vector3 velocity);
    void AddForce(std::uint32_t body, Vector3 force, ForceMode mode);
    bool Sleeping(std::uint32_t body) const;
    void WakeUp(std::uint32_t body);

    void Step(float dt);
    // Every pair of colliders with a contact point closer than `reach`,
    // sorted by key.
    void CollectTouches(float reach, std::vector<TouchPair>& out);
    void ExtractContacts(const TouchPair& touch, float reach, std::vector<TouchContact>& out) const;

private:
    struct Standalone;
    struct Body;
    class World;
    class PairFilter;

    std::uint32_t SlotOf(const btCollisionObject* object, int childIndex) const;
    void ApplySettings(Body& body);

    Vector3 _gravity;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<PairFilter> _filter;
    std::unique_ptr<World> _world;
    // Bodies with no solid collider still fall; this collides with nothing.
    std::unique_ptr<btSphereShape> _placeholder;
    std::vector<std::unique_ptr<Standalone>> _standalone;
    std::vector<std::unique_ptr<Body>> _bodies;
    std::vector<const void*> _predictive;
};

}  // namespace lf
