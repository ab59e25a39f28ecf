/*
 * Keeps Bullet, the query grids and the contact events in step with the game's colliders and
 * bodies. Components take slots in two record lists, and most changes just queue a slot; Flush
 * builds the queued colliders and after them the bodies they are part of. A step flushes, copies
 * moved transforms in, finds trigger overlaps, simulates, writes poses back and sends the events
 * last. Flying bodies are held out of Bullet and live in their record, so velocity and force calls
 * check that flag. Queries flush first, so they see colliders added a moment ago.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletBackend.h"

namespace lf {

namespace {

// Contact points nearer than this count as touching (Bullet keeps points a
// little apart too, to have them ready).
constexpr float TOUCH_REACH = 0.01f;

// Drag as a velocity factor 1 / (1 + drag · dt) per step, in Bullet's terms
// (v · (1 - damping)^dt).
float Damping(float drag, float dt) {
    // Solves (1 - damping)^dt = 1 / (1 + drag * dt) for the damping. Drag 1 at dt 0.02 gives 1 -
    // 1.02^-50, about 0.63, and 0.37^0.02 is again 1 / 1.02 per step. The result depends on dt,
    // and a dt of 0 would divide by zero.
    if (drag <= 0 || dt <= 0) return 0;
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : PhysicsWorld(engine, engine.Get<PhysicsSettings>()) {}

// The settings come by value, so this world's gravity and layer table change through its own
// setters, not through the engine's copy.
PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : _engine(engine),
      _layers(engine.Get<Layers>()),
      _settings(settings),
      _backend(std::make_unique<BulletBackend>(settings.gravity)),
      _events(_colliders, _bodies),
      _flights(_colliders, _bodies, _queries, *_backend, _settings) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders left behind (a replaced world) must not call into this one.
    for (ColliderRecord& r : _colliders)
        if (r.collider) r.collider->_world = nullptr;
    for (BodyRecord& b : _bodies)
        if (b.rigidbody) b.rigidbody->_world = nullptr;
}

LayerMask PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    return LayerMask::GetMask(_layers, names);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // The settings and Bullet each hold the gravity, so both are set.
    _settings.gravity = gravity;
    _backend->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    _settings.SetCollide(a, b, !ignore);
}

int PhysicsWorld::Group(int layer) const {
    // A layer out of range gets no group bit, so no mask can match it. Layer 31 lands on the sign
    // bit of the int, which still carries the same bits.
    return static_cast<int>(layer >= 0 && layer < 32 ? 1u << layer : 0u);
}

int PhysicsWorld::Mask(int layer) const { return static_cast<int>(_settings.CollisionMask(layer)); }

// ---- registration ---------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    // Freed slots are used again, last freed first, so the record list stays as long as the most
    // colliders ever held at once.
    std::uint32_t slot;
    if (!_freeColliders.empty()) {
        slot = _freeColliders.back();
        _freeColliders.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_colliders.size());
        _colliders.emplace_back();
    }
    ColliderRecord& r = _colliders[slot];
    // Has to be set before Queue, which passes over records without a collider. The shape is not
    // built until the next Flush.
    r.collider = &c;
    c._slot = slot;
    Queue(slot);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    const std::uint32_t slot = c._slot;
    ColliderRecord& r = _colliders[slot];
    // The slot may have gone to another collider since; that one must not be torn down.
    if (r.collider != &c) return;
    // Undoes what BuildCollider made: a part lives in its body's shape, a solid collider has its
    // own Bullet object, and a trigger has neither.
    if (r.built) {
        if (r.part)
            DetachPart(r.body, slot);
        else if (!r.trigger)
            _backend->DestroyStandalone(slot);
    }
    if (r.trigger) std::erase(_triggers, slot);
    // The count outlives the reset, so a touch noted for the old collider is not taken for one of
    // the next collider in this slot.
    const std::uint32_t generation = r.generation + 1;
    r = ColliderRecord{};
    r.generation = generation;
    _freeColliders.push_back(slot);
    _queries.Changed(_colliders, slot);
    // Comes last because exit handlers may add or remove colliders: the slot is fully released by
    // then, and r, which could dangle if the list grows, is no longer used.
    EndPairs(slot, c);
}

void PhysicsWorld::ColliderChanged(Collider& c) { Queue(c._slot); }

void PhysicsWorld::ColliderTriggerChanged(Collider& c) {
    // The tracker keeps the kind a pair had at its first touch, so the pairs must end here for the
    // next touch to start as the new kind.
    EndPairs(c._slot, c);
    Queue(c._slot);
}

void PhysicsWorld::EndPairs(std::uint32_t slot, Collider& c) {
    // Unloading a scene tells nobody.
    _events.End(slot, c, &c.GetScene() == _engine.ActiveScene());
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    std::uint32_t slot;
    if (!_freeBodies.empty()) {
        slot = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_bodies.size());
        _bodies.emplace_back();
    }
    // The component's stored velocities go into the record and into Bullet, so a body starts with
    // what was set before it joined.
    BodyRecord& r = _bodies[slot];
    r.rigidbody = &rb;
    r.layer = rb.GetGameObject().Layer();
    r.velocity = rb._velocity;
    r.angularVelocity = rb._angularVelocity;
    rb._slot = slot;
    const float dt = _engine.GetTime().FixedDeltaTime();
    _backend->CreateBody(slot,
                         {rb._mass, Damping(rb._drag, dt), Damping(rb._angularDrag, dt),
                          rb._useGravity, rb._freezeRotation},
                         rb._velocity, rb._angularVelocity);
    QueueBody(slot);
    // Colliders that stood alone may now be parts of this body, so each is built again.
    QueueCollidersOf(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    const std::uint32_t slot = rb._slot;
    BodyRecord& r = _bodies[slot];
    if (r.rigidbody != &rb) return;
    // Done while the record still describes this body; the reset below wipes it.
    _flights.Land(slot);
    rb._velocity = r.velocity;
    rb._angularVelocity = r.angularVelocity;
    _backend->DestroyBody(slot);
    r = BodyRecord{};
    _freeBodies.push_back(slot);
    // Its colliders stand alone now, or join a body further up.
    for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true))
        if (c->_world == this && _colliders[c->_slot].body == static_cast<std::int32_t>(slot)) {
            ColliderRecord& cr = _colliders[c->_slot];
            // Colliders of a kinematic body have Bullet objects of their own; parts went with the
            // body and triggers have none.
            if (cr.built && !cr.part && !cr.trigger) _backend->DestroyStandalone(c->_slot);
            // The flags are cleared by hand so that BuildCollider does not try to detach the
            // collider from a body that is gone, or from a new one in the same slot.
            cr.built = false;
            cr.part = false;
            cr.body = -1;
            Queue(c->_slot);
        }
}

void PhysicsWorld::QueueCollidersOf(Rigidbody& rb) {
    for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true))
        if (c->_world == this) Queue(c->_slot);
}

void PhysicsWorld::BodyKindChanged(Rigidbody& rb) {
    // Turning kinematic or dynamic decides whether the colliders stand alone or form the body's
    // shape, so they are all rebuilt with it.
    QueueBody(rb._slot);
    QueueCollidersOf(rb);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    // The dampings are worked out again from the step length, as in AddBody.
    const float dt = _engine.GetTime().FixedDeltaTime();
    _backend->SetBodySettings(
        rb._slot, {rb._mass, Damping(rb._drag, dt), Damping(rb._angularDrag, dt), rb._useGravity,
                   rb._freezeRotation});
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
    // The velocity has three homes: the component for a kinematic body, the record for a flying
    // one and Bullet for the rest.
    if (rb._isKinematic) return rb._velocity;
    const BodyRecord& b = _bodies[rb._slot];
    return b.flying ? b.velocity : _backend->Velocity(rb._slot);
}
void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, Vector3 v) {
    if (rb._isKinematic) return;
    BodyRecord& b = _bodies[rb._slot];
    if (b.flying)
        b.velocity = v;
    else
        _backend->SetVelocity(rb._slot, v);
}
Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
    if (rb._isKinematic) return rb._angularVelocity;
    const BodyRecord& b = _bodies[rb._slot];
    return b.flying ? b.angularVelocity : _backend->AngularVelocity(rb._slot);
}
void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, Vector3 v) {
    if (rb._isKinematic) return;
    BodyRecord& b = _bodies[rb._slot];
    // No Bullet body enforces the frozen rotation during a flight, so the spin is dropped here.
    if (b.flying)
        b.angularVelocity = rb._freezeRotation ? Vector3::Zero() : v;
    else
        _backend->SetAngularVelocity(rb._slot, v);
}
void PhysicsWorld::AddBodyForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
    BodyRecord& b = _bodies[rb._slot];
    if (!b.flying) {
        _backend->AddForce(rb._slot, force, mode);
        return;
    }
    // A flying body gathers forces in its record, while impulses change its velocity at once. On
    // mass 2 an acceleration of 3 is stored as force 6, and an impulse of 6 adds 3 to the
    // velocity.
    switch (mode) {
        case ForceMode::Force:
            b.force += force;
            break;
        case ForceMode::Acceleration:
            b.force += force * rb._mass;
            break;
        case ForceMode::Impulse:
            b.velocity += force / rb._mass;
            break;
        case ForceMode::VelocityChange:
            b.velocity += force;
            break;
    }
}
bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
    return !rb._isKinematic && !_bodies[rb._slot].flying && _backend->Sleeping(rb._slot);
}
void PhysicsWorld::WakeBody(Rigidbody& rb) {
    if (!_bodies[rb._slot].flying) _backend->WakeUp(rb._slot);
}

// ---- building -------------------------------------------------------------

void PhysicsWorld::Queue(std::uint32_t slot) {
    ColliderRecord& r = _colliders[slot];
    // The flag lets any number of changes before a flush cost one build.
    if (r.queued || !r.collider) return;
    r.queued = true;
    _queuedColliders.push_back(slot);
}

void PhysicsWorld::QueueBody(std::uint32_t body) {
    BodyRecord& r = _bodies[body];
    if (r.queued || !r.rigidbody) return;
    r.queued = true;
    _queuedBodies.push_back(body);
}

void PhysicsWorld::Flush() {
    // Index loops: building a collider may queue its body.
    for (std::size_t i = 0; i < _queuedColliders.size(); ++i) {
        // Fetched by slot on each round; Queue appends to the list, which would break iterators
        // into it.
        ColliderRecord& r = _colliders[_queuedColliders[i]];
        // A slot freed and taken again may be listed twice: the first round builds it and clears
        // the flag, and the second passes over it.
        if (!r.queued) continue;
        r.queued = false;
        BuildCollider(_queuedColliders[i]);
    }
    _queuedColliders.clear();
    // Bodies come after the colliders, which have by now entered or left their part lists; the
    // other way round a body would be built from old parts.
    for (std::size_t i = 0; i < _queuedBodies.size(); ++i) {
        BodyRecord& r = _bodies[_queuedBodies[i]];
        if (!r.queued) continue;
        r.queued = false;
        BuildBody(_queuedBodies[i]);
    }
    _queuedBodies.clear();
}

void PhysicsWorld::DetachPart(std::int32_t body, std::uint32_t slot) {
    if (body < 0 || static_cast<std::size_t>(body) >= _bodies.size()) return;
    BodyRecord& b = _bodies[static_cast<std::size_t>(body)];
    // The body may have left before its collider; there is then no part list to mend.
    if (!b.rigidbody) return;
    std::erase(b.parts, slot);
    // Bullet's shape for the body still holds the part until the body is built again.
    QueueBody(static_cast<std::uint32_t>(body));
}

void PhysicsWorld::BuildCollider(std::uint32_t slot) {
    ColliderRecord& r = _colliders[slot];
    Collider& c = *r.collider;
    Rigidbody* rb = c.AttachedRigidbody();
    // A body that is not in this world counts as none.
    const std::int32_t body = rb && rb->_world == this ? static_cast<std::int32_t>(rb->_slot) : -1;
    // Just solid colliders of dynamic bodies become parts. Those of kinematic bodies and triggers
    // stand alone but keep the body's number, by which touches and sweeps within one body are left
    // out.
    const bool part = body >= 0 && !rb->_isKinematic && !c.IsTrigger();
    // Takes down the old form by the record's old flags, so it must run before they are
    // overwritten below.
    if (r.built) {
        if (r.part)
            DetachPart(r.body, slot);
        else if (!r.trigger)
            _backend->DestroyStandalone(slot);
    }
    if (c.IsTrigger() != r.trigger || !r.built) {
        // Erased first even if it was a trigger already: RemoveBody clears built while the slot
        // stays listed, and inserting again would list it twice. The list is kept in slot order.
        std::erase(_triggers, slot);
        if (c.IsTrigger())
            _triggers.insert(std::lower_bound(_triggers.begin(), _triggers.end(), slot), slot);
    }
    r.trigger = c.IsTrigger();
    r.object = &c.GetGameObject();
    r.transform = &c.GetTransform();
    r.layer = r.object->Layer();
    r.pose = Pose::Of(*r.transform);
    c.ComputeWorldShape(r.pose, r.shape);
    r.body = body;
    r.part = part;
    if (part) {
        // No duplicate can arise, as an earlier membership was undone above.
        _bodies[static_cast<std::size_t>(body)].parts.push_back(slot);
        QueueBody(static_cast<std::uint32_t>(body));
    } else if (!r.trigger) {
        // Trigger volumes stay out of Bullet: it would work out contact
        // points (deep ones, at a cost) that nobody needs. FindTriggerTouches
        // tests them instead.
        _backend->CreateStandalone(slot, r.shape, Group(r.layer), Mask(r.layer), body);
    }
    r.built = true;
    // Comes after the shape, layer and part flag are set, since the grids read them from the
    // record.
    _queries.Changed(_colliders, slot);
}

void PhysicsWorld::RefreshParts(BodyRecord& b) {
    for (std::uint32_t slot : b.parts) {
        ColliderRecord& r = _colliders[slot];
        // Queries go by each part's own layer; Bullet by the body's.
        r.layer = r.object->Layer();
        // The world shape follows the part's own transform, which moves with the body as its
        // parent; the grids are told for each part.
        r.pose = Pose::Of(*r.transform);
        r.collider->ComputeWorldShape(r.pose, r.shape);
        _queries.Changed(_colliders, slot);
    }
}

void PhysicsWorld::BuildBody(std::uint32_t body) {
    BodyRecord& b = _bodies[body];
    Rigidbody& rb = *b.rigidbody;
    // Built out of Bullet; the next step puts it back if anything is near.
    _flights.Land(body);
    b.dynamic = !rb._isKinematic;
    b.layer = rb.GetGameObject().Layer();
    b.pose = Pose::Of(rb.GetTransform());
    // The parts' shapes are in world space, so they are worked out again to match the pose just
    // read before Bullet gets both.
    RefreshParts(b);
    _parts.clear();
    for (std::uint32_t slot : b.parts) _parts.push_back({slot, _colliders[slot].shape});
    _backend->BuildBody(body, _parts, b.pose.position, b.pose.rotation, Group(b.layer),
                        Mask(b.layer));
}

// ---- the step -------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep() { Step(_engine.GetTime().FixedDeltaTime()); }

void PhysicsWorld::SyncTransforms() {
    // Building first means the two passes below meet records that are already made.
    Flush();
    SyncColliders();
    SyncBodies();
}

void PhysicsWorld::SyncColliders() {
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        ColliderRecord& r = _colliders[i];
        // Parts follow their body and are handled in SyncBodies; queued colliders were built by
        // the flush before.
        if (!r.collider || r.part || !r.built) continue;
        const auto slot = static_cast<std::uint32_t>(i);
        bool changed = false;
        if (r.object->Layer() != r.layer) {
            r.layer = r.object->Layer();
            // A trigger has no Bullet object to filter; its layer counts in the grids and in
            // FindTriggerTouches.
            if (!r.trigger) _backend->SetStandaloneFilter(slot, Group(r.layer), Mask(r.layer));
            changed = true;
        }
        const Pose pose = Pose::Of(*r.transform);
        if (!pose.SameAs(r.pose)) {
            // A move or turn keeps the Bullet shape and just places it anew; a new scale needs the
            // shape itself remade.
            const bool rescaled = !(pose.scale == r.pose.scale);
            r.pose = pose;
            r.collider->ComputeWorldShape(pose, r.shape);
            changed = true;
            if (!r.trigger) {
                if (rescaled)
                    _backend->ReshapeStandalone(slot, r.shape);
                else
                    _backend->MoveStandalone(slot, r.shape);
            }
        }
        // Colliders that did not change are not reported, so their grid entries stay untouched.
        if (changed) _queries.Changed(_colliders, slot);
    }
}

void PhysicsWorld::SyncBodies() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        BodyRecord& b = _bodies[i];
        // Kinematic bodies have no parts; their colliders were moved one by one in SyncColliders.
        if (!b.rigidbody || !b.dynamic) continue;
        const auto body = static_cast<std::uint32_t>(i);
        const GameObject& object = b.rigidbody->GetGameObject();
        if (object.Layer() != b.layer) {
            b.layer = object.Layer();
            _backend->SetBodyFilter(body, Group(b.layer), Mask(b.layer));
        }
        const Pose pose = Pose::Of(object.GetTransform());
        // WriteBack stored the pose it gave the transform, so a difference here means something
        // else moved the object.
        if (pose.SameAs(b.pose)) continue;
        // Moved by game code since the last step: the body jumps there.
        if (!(pose.scale == b.pose.scale)) {
            // A new scale changes the compound shape, so the body is rebuilt on the spot, which
            // also renews its pose and parts.
            BuildBody(body);
            continue;
        }
        b.pose = pose;
        // A flying body is out of Bullet, so the new pose in its record is enough.
        if (!b.flying) _backend->TeleportBody(body, pose.position, pose.rotation);
        RefreshParts(b);
    }
}

void PhysicsWorld::WriteBack() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        BodyRecord& b = _bodies[i];
        if (!b.rigidbody || !b.dynamic) continue;
        Vector3 position;
        Quaternion rotation;
        if (b.flying) {
            // flew tells that this step moved the body; it is used up here so that the same pose
            // is not written twice.
            if (!b.flew) continue;
            b.flew = false;
            position = b.next.position;
            rotation = b.next.rotation;
        } else {
            if (!_backend->ReadBodyPose(static_cast<std::uint32_t>(i), position, rotation))
                continue;
            // Runs before the transform is written, while the record still holds the pose from
            // before the step.
            if (b.rigidbody->_collisionDetection == CollisionDetectionMode::Continuous)
                _flights.Sweep(static_cast<std::uint32_t>(i), position, rotation);
        }
        Transform& t = b.rigidbody->GetTransform();
        t.SetPositionAndRotation(position, rotation);
        // Read back from the transform rather than copied, so rounding inside it does not look
        // like a move by game code in the next SyncBodies.
        b.pose = Pose::Of(t);
        RefreshParts(b);
    }
}

void PhysicsWorld::FindTriggerTouches() {
    _triggerTouches.clear();
    for (std::uint32_t slot : _triggers) {
        const ColliderRecord& r = _colliders[slot];
        // The list can name a slot whose collider is waiting to be built; its shape is not ready.
        if (!r.collider || !r.built) continue;
        _found.clear();
        _queries.Touching(_colliders, slot, static_cast<std::uint32_t>(Mask(r.layer)), _found);
        for (std::uint32_t other : _found) {
            const ColliderRecord& o = _colliders[other];
            // Two triggers find each other, so the pair is kept from the lower slot alone: 3 and 7
            // are listed while visiting 3 and skipped while visiting 7. This needs the layer table
            // to be the same both ways.
            if (o.trigger && other < slot) continue;        // found from the other side
            // The first check matters: colliders without a body share the number -1 and would
            // otherwise all count as one body.
            if (r.body >= 0 && o.body == r.body) continue;  // parts of one body
            TouchPair t;
            // The lower slot goes first, so a pair has the same key in every step and the tracker
            // recognises it.
            t.a = std::min(slot, other);
            t.b = std::max(slot, other);
            t.key = TouchPair::Key(t.a, t.b);
            _triggerTouches.push_back(t);
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // A nested step would refill the touch and event lists that the running dispatch is still
    // walking.
    if (_events.Dispatching()) {
        _engine.GetLog().Write(
            "physics: a step was asked for from inside a physics callback; ignored");
        return;
    }
    Flush();
    // Transforms are taken in after the builds and before any touch is looked for, so game code's
    // moves count in this step.
    SyncColliders();
    SyncBodies();
    // Trigger overlaps where things stand at the start of the step, as
    // Bullet finds its contacts.
    FindTriggerTouches();
    // Must come before the backend's step, and WriteBack after both, since it collects the results
    // of flights and of Bullet alike.
    _flights.Plan(dt);
    _backend->Step(dt);
    WriteBack();
    _backend->CollectTouches(TOUCH_REACH, _touches);
    _touches.insert(_touches.end(), _triggerTouches.begin(), _triggerTouches.end());
    // The tracker walks this list side by side with its sorted pairs and groups equal keys, so the
    // two sources must be merged into one order.
    std::sort(_touches.begin(), _touches.end(),
              [](const TouchPair& x, const TouchPair& y) { return x.key < y.key; });
    // Last in the step, because handlers may change any collider or body; those changes are queued
    // for the next flush.
    _events.Update(_touches, *_backend, TOUCH_REACH);
}

// ---- queries --------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, const LayerMask& mask,
                                                bool hitTriggers) {
    // Catches up on queued builds but does not read transforms: an object moved since the last
    // step is found at its old place until SyncTransforms or a step.
    Flush();
    return _queries.Raycast(_colliders, origin, direction, maxDistance, mask.Bits(_layers),
                            hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(Vector3 centre, Vector3 halfExtents,
                                                Vector3 direction, Quaternion orientation,
                                                float maxDistance, const LayerMask& mask,
                                                bool hitTriggers) {
    Flush();
    return _queries.BoxCast(_colliders, centre, halfExtents, direction, orientation, maxDistance,
                            mask.Bits(_layers), hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius,
                                                   const LayerMask& mask, bool hitTriggers) {
    std::vector<Collider*> out;
    // Makes a new list on each call; the overload below fills one the caller can keep.
    OverlapSphere(centre, radius, mask, out, hitTriggers);
    return out;
}

void PhysicsWorld::OverlapSphere(Vector3 centre, float radius, const LayerMask& mask,
                                 std::vector<Collider*>& out, bool hitTriggers) {
    Flush();
    // The caller's list is replaced, not added to, and keeps its capacity. The colliders come out
    // in slot order.
    out.clear();
    // Scratch list shared with FindTriggerTouches, so it must be emptied before each use.
    _found.clear();
    _queries.OverlapSphere(_colliders, centre, radius, mask.Bits(_layers), hitTriggers, _found);
    for (std::uint32_t slot : _found) out.push_back(_colliders[slot].collider);
}

}  // namespace lf
