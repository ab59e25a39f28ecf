#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyFlights.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

class Behaviour;
class BulletBackend;
class Collider;
class Engine;
class Layers;
class Rigidbody;

// The engine's physics: every enabled collider and rigid body of the run,
// one Bullet world behind them. Each fixed step it moves static and
// kinematic colliders to their transforms, finds trigger overlaps (its own
// shape tests: Bullet sees only solids), steps the simulation (Bullet holds
// only the dynamic bodies that are near something; the others fly on their
// own), sweeps fast bodies, writes dynamic bodies back and then calls
// OnTriggerEnter/Stay/Exit and OnCollisionEnter on every behaviour of both
// objects. A collider leaving the world (disabled, deactivated, destroyed)
// ends its overlaps at once: OnTriggerExit goes out then to whichever side
// is still active. Reached from a component as GetEngine().Get<PhysicsWorld>().
//
// Queries see the colliders as they stood after the last step (plus any
// enabled since); SyncTransforms() brings them up to the transforms now.
class PhysicsWorld final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::Physics;
    // The engine's layers and settings (those of content/physics.json once
    // the loader has read it; by default, everything collides).
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(Engine& engine, PhysicsSettings settings);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    const PhysicsSettings& Settings() const { return _settings; }
    const Layers& GetLayers() const { return _layers; }
    LayerMask GetMask(std::initializer_list<std::string_view> layerNames) const;
    Vector3 Gravity() const { return _settings.gravity; }
    void SetGravity(Vector3 gravity);
    // Takes effect for colliders as they next enter the world or change layer.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    void OnPhysicsStep() override;
    // One step of dt seconds now; OnPhysicsStep runs it with the fixed step.
    void Step(float dt);
    void SyncTransforms();

    // The nearest hit along the ray. A collider the ray starts inside is not
    // hit (the ray passes out of it unseen), so a ray cast from inside an
    // object's own collider finds what lies beyond.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = INFINITY,
                                      const LayerMask& mask = LayerMask::Everything(),
                                      bool hitTriggers = false);
    // The first thing a box of `halfExtents`, turned by `orientation`, runs
    // into moving from `centre` along `direction`. Like the ray, it does not
    // report colliders it overlaps where it starts.
    std::optional<RaycastHit> BoxCast(Vector3 centre, Vector3 halfExtents, Vector3 direction,
                                      Quaternion orientation, float maxDistance,
                                      const LayerMask& mask = LayerMask::Everything(),
                                      bool hitTriggers = false);
    // Every collider touching or inside the sphere, in a stable order.
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius,
                                         const LayerMask& mask = LayerMask::Everything(),
                                         bool hitTriggers = false);
    // The same into a list the caller keeps (cleared first), so a hot path
    // allocates nothing.
    void OverlapSphere(Vector3 centre, float radius, const LayerMask& mask,
                       std::vector<Collider*>& out, bool hitTriggers = false);

    std::size_t ColliderCount() const { return _colliders.size() - _freeColliders.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void ColliderTriggerChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyKindChanged(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);
    Vector3 BodyVelocity(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, Vector3 velocity);
    Vector3 BodyAngularVelocity(const Rigidbody& body) const;
    void SetBodyAngularVelocity(Rigidbody& body, Vector3 velocity);
    void AddBodyForce(Rigidbody& body, Vector3 force, ForceMode mode);
    bool BodySleeping(const Rigidbody& body) const;
    void WakeBody(Rigidbody& body);

    void Queue(std::uint32_t slot);
    void QueueBody(std::uint32_t body);
    void QueueCollidersOf(Rigidbody& body);
    void Flush();
    void BuildCollider(std::uint32_t slot);
    void BuildBody(std::uint32_t body);
    void DetachPart(std::int32_t body, std::uint32_t slot);
    void SyncColliders();
    void SyncBodies();
    void WriteBack();

    void FindTriggerTouches();
    void RefreshParts(BodyRecord& body);
    // Ends a collider's overlaps at once and sends the exits owed.
    void EndPairs(std::uint32_t slot, Collider& collider);

    int Group(int layer) const;
    int Mask(int layer) const;

    Engine& _engine;
    const Layers& _layers;
    PhysicsSettings _settings;
    std::unique_ptr<BulletBackend> _backend;
    std::vector<ColliderRecord> _colliders;
    std::vector<std::uint32_t> _freeColliders;
    std::vector<BodyRecord> _bodies;
    std::vector<std::uint32_t> _freeBodies;
    std::vector<std::uint32_t> _queuedColliders;
    std::vector<std::uint32_t> _queuedBodies;
    // Slots of the trigger volumes, in order.
    std::vector<std::uint32_t> _triggers;
    ContactEvents _events;
    PhysicsQueries _queries;
    BodyFlights _flights;
    // Scratch lists kept between steps so a step allocates nothing.
    std::vector<TouchPair> _touches;
    std::vector<TouchPair> _triggerTouches;
    std::vector<std::uint32_t> _found;
    std::vector<BodyPart> _parts;
};

}  // namespace lf
