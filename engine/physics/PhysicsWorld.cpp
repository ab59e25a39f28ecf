#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletBackend.h"
#include "engine/scene/Layers.h"

namespace lf {

namespace {

// Contact points nearer than this count as touching (Bullet keeps points a
// little apart too, to have them ready).
constexpr float TOUCH_REACH = 0.01f;

PhysicsSettings LoadSettings(Engine& engine) {
    const std::string path = engine.ContentRoot() + "/physics.json";
    auto settings = PhysicsSettings::Load(path, engine.Get<Layers>());
    if (settings) return settings.Value();
    engine.GetLog().Write(settings.Error() + "; every layer collides with every layer");
    return PhysicsSettings();
}

// Drag as a velocity factor 1 / (1 + drag · dt) per step, in Bullet's terms
// (v · (1 - damping)^dt).
float Damping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : PhysicsWorld(engine, LoadSettings(engine)) {}

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : _engine(engine),
      _layers(engine.Get<Layers>()),
      _settings(settings),
      _backend(std::make_unique<BulletBackend>(settings.gravity)) {}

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
    _settings.gravity = gravity;
    _backend->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    _settings.SetCollide(a, b, !ignore);
}

int PhysicsWorld::Group(int layer) const {
    return static_cast<int>(layer >= 0 && layer < 32 ? 1u << layer : 0u);
}

int PhysicsWorld::Mask(int layer) const {
    return static_cast<int>(_settings.CollisionMask(layer));
}

// ---- registration ---------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    std::uint32_t slot;
    if (!_freeColliders.empty()) {
        slot = _freeColliders.back();
        _freeColliders.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_colliders.size());
        _colliders.emplace_back();
    }
    ColliderRecord& r = _colliders[slot];
    r.collider = &c;
    c._slot = slot;
    Queue(slot);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    const std::uint32_t slot = c._slot;
    ColliderRecord& r = _colliders[slot];
    if (r.collider != &c) return;
    if (r.built) {
        if (r.part)
            DetachPart(r.body, slot);
        else
            _backend->DestroyStandalone(slot);
    }
    const std::uint32_t generation = r.generation + 1;
    r = ColliderRecord{};
    r.generation = generation;
    _freeColliders.push_back(slot);
    _queries.Invalidate();
    EndPairs(slot, c);
}

void PhysicsWorld::ColliderChanged(Collider& c) { Queue(c._slot); }

void PhysicsWorld::ColliderTriggerChanged(Collider& c) {
    EndPairs(c._slot, c);
    Queue(c._slot);
}

void PhysicsWorld::EndPairs(std::uint32_t slot, Collider& c) {
    std::vector<std::uint64_t> owed;
    _tracker.Remove(slot, owed);
    // Unloading a scene tells nobody.
    if (owed.empty() || &c.GetScene() != _engine.ActiveScene()) return;
    for (std::uint64_t key : owed) {
        const auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
        const std::uint32_t otherSlot = a == slot ? b : a;
        Collider* other = _colliders[otherSlot].collider;
        if (!other) continue;
        const std::uint32_t otherGeneration = _colliders[otherSlot].generation;
        if (Active(c)) Send(c, [&](Behaviour& s) { s.OnTriggerExit(*other); });
        if (Live(otherSlot, otherGeneration) && Active(*other))
            Send(*other, [&](Behaviour& s) { s.OnTriggerExit(c); });
    }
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
    BodyRecord& r = _bodies[slot];
    r.rigidbody = &rb;
    r.layer = rb.GetGameObject().Layer();
    rb._slot = slot;
    const float dt = _engine.GetTime().FixedDeltaTime();
    _backend->CreateBody(slot,
                         {rb._mass, Damping(rb._drag, dt), Damping(rb._angularDrag, dt),
                          rb._useGravity, rb._collisionDetection == CollisionDetectionMode::Continuous,
                          rb._freezeRotation},
                         rb._velocity, rb._angularVelocity);
    QueueBody(slot);
    QueueCollidersOf(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    const std::uint32_t slot = rb._slot;
    BodyRecord& r = _bodies[slot];
    if (r.rigidbody != &rb) return;
    rb._velocity = _backend->Velocity(slot);
    rb._angularVelocity = _backend->AngularVelocity(slot);
    _backend->DestroyBody(slot);
    r = BodyRecord{};
    _freeBodies.push_back(slot);
    // Its colliders stand alone now, or join a body further up.
    for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true))
        if (c->_world == this && _colliders[c->_slot].body == static_cast<std::int32_t>(slot)) {
            ColliderRecord& cr = _colliders[c->_slot];
            if (cr.built && !cr.part) _backend->DestroyStandalone(c->_slot);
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
    QueueBody(rb._slot);
    QueueCollidersOf(rb);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    const float dt = _engine.GetTime().FixedDeltaTime();
    _backend->SetBodySettings(
        rb._slot, {rb._mass, Damping(rb._drag, dt), Damping(rb._angularDrag, dt), rb._useGravity,
                   rb._collisionDetection == CollisionDetectionMode::Continuous, rb._freezeRotation});
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
    return rb._isKinematic ? rb._velocity : _backend->Velocity(rb._slot);
}
void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, Vector3 v) {
    if (!rb._isKinematic) _backend->SetVelocity(rb._slot, v);
}
Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
    return rb._isKinematic ? rb._angularVelocity : _backend->AngularVelocity(rb._slot);
}
void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, Vector3 v) {
    if (!rb._isKinematic) _backend->SetAngularVelocity(rb._slot, v);
}
void PhysicsWorld::AddBodyForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
    _backend->AddForce(rb._slot, force, mode);
}
bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
    return !rb._isKinematic && _backend->Sleeping(rb._slot);
}
void PhysicsWorld::WakeBody(Rigidbody& rb) { _backend->WakeUp(rb._slot); }

// ---- building -------------------------------------------------------------

void PhysicsWorld::Queue(std::uint32_t slot) {
    ColliderRecord& r = _colliders[slot];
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
        ColliderRecord& r = _colliders[_queuedColliders[i]];
        if (!r.queued) continue;
        r.queued = false;
        BuildCollider(_queuedColliders[i]);
    }
    _queuedColliders.clear();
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
    if (!b.rigidbody) return;
    std::erase(b.parts, slot);
    QueueBody(static_cast<std::uint32_t>(body));
}

void PhysicsWorld::BuildCollider(std::uint32_t slot) {
    ColliderRecord& r = _colliders[slot];
    Collider& c = *r.collider;
    Rigidbody* rb = c.AttachedRigidbody();
    const std::int32_t body = rb && rb->_world == this ? static_cast<std::int32_t>(rb->_slot) : -1;
    const bool part = body >= 0 && !rb->_isKinematic && !c.IsTrigger();
    if (r.built) {
        if (r.part)
            DetachPart(r.body, slot);
        else
            _backend->DestroyStandalone(slot);
    }
    r.trigger = c.IsTrigger();
    r.layer = c.GetGameObject().Layer();
    r.pose = Pose::Of(c.GetTransform());
    c.ComputeWorldShape(r.pose, r.shape);
    r.body = body;
    r.part = part;
    if (part) {
        _bodies[static_cast<std::size_t>(body)].parts.push_back(slot);
        QueueBody(static_cast<std::uint32_t>(body));
    } else {
        _backend->CreateStandalone(slot, r.shape, r.trigger, Group(r.layer), Mask(r.layer), body);
    }
    r.built = true;
    _queries.Invalidate();
}

void PhysicsWorld::RefreshParts(BodyRecord& b) {
    for (std::uint32_t slot : b.parts) {
        ColliderRecord& r = _colliders[slot];
        // Queries go by each part's own layer; Bullet by the body's.
        r.layer = r.collider->GetGameObject().Layer();
        r.pose = Pose::Of(r.collider->GetTransform());
        r.collider->ComputeWorldShape(r.pose, r.shape);
    }
}

void PhysicsWorld::BuildBody(std::uint32_t body) {
    BodyRecord& b = _bodies[body];
    Rigidbody& rb = *b.rigidbody;
    b.dynamic = !rb._isKinematic;
    b.layer = rb.GetGameObject().Layer();
    b.pose = Pose::Of(rb.GetTransform());
    RefreshParts(b);
    std::vector<BulletBackend::Part> parts;
    parts.reserve(b.parts.size());
    for (std::uint32_t slot : b.parts) parts.push_back({slot, _colliders[slot].shape});
    _backend->BuildBody(body, parts, b.pose.position, b.pose.rotation, Group(b.layer),
                        Mask(b.layer), b.dynamic);
    _queries.Invalidate();
}

// ---- the step -------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep() { Step(_engine.GetTime().FixedDeltaTime()); }

void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncColliders();
    SyncBodies();
}

void PhysicsWorld::SyncColliders() {
    bool moved = false;
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        ColliderRecord& r = _colliders[i];
        if (!r.collider || r.part || !r.built) continue;
        const GameObject& object = r.collider->GetGameObject();
        const auto slot = static_cast<std::uint32_t>(i);
        if (object.Layer() != r.layer) {
            r.layer = object.Layer();
            _backend->SetStandaloneFilter(slot, Group(r.layer), Mask(r.layer));
            moved = true;
        }
        const Pose pose = Pose::Of(object.GetTransform());
        if (pose.SameAs(r.pose)) continue;
        const bool rescaled = !(pose.scale == r.pose.scale);
        r.pose = pose;
        r.collider->ComputeWorldShape(pose, r.shape);
        if (rescaled)
            _backend->ReshapeStandalone(slot, r.shape);
        else
            _backend->MoveStandalone(slot, r.shape);
        moved = true;
    }
    if (moved) _queries.Invalidate();
}

void PhysicsWorld::SyncBodies() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        BodyRecord& b = _bodies[i];
        if (!b.rigidbody || !b.dynamic) continue;
        const auto body = static_cast<std::uint32_t>(i);
        const GameObject& object = b.rigidbody->GetGameObject();
        if (object.Layer() != b.layer) {
            b.layer = object.Layer();
            _backend->SetBodyFilter(body, Group(b.layer), Mask(b.layer));
            _queries.Invalidate();
        }
        const Pose pose = Pose::Of(object.GetTransform());
        if (pose.SameAs(b.pose)) continue;
        // Moved by game code since the last step: the body jumps there.
        if (!(pose.scale == b.pose.scale)) {
            BuildBody(body);
            continue;
        }
        b.pose = pose;
        _backend->TeleportBody(body, pose.position, pose.rotation);
        RefreshParts(b);
        _queries.Invalidate();
    }
}

void PhysicsWorld::WriteBack() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        BodyRecord& b = _bodies[i];
        if (!b.rigidbody || !b.dynamic) continue;
        Vector3 position;
        Quaternion rotation;
        if (!_backend->ReadBodyPose(static_cast<std::uint32_t>(i), position, rotation)) continue;
        Transform& t = b.rigidbody->GetTransform();
        t.SetPositionAndRotation(position, rotation);
        b.pose = Pose::Of(t);
        RefreshParts(b);
    }
    _queries.Invalidate();
}

void PhysicsWorld::Step(float dt) {
    if (_dispatching) {
        _engine.GetLog().Write("physics: a step was asked for from inside a physics callback; ignored");
        return;
    }
    Flush();
    SyncColliders();
    SyncBodies();
    _backend->Step(dt);
    WriteBack();
    _backend->CollectTouches(TOUCH_REACH, _touches);
    PrepareEvents();
    DispatchEvents();
}

// ---- callbacks ------------------------------------------------------------

void PhysicsWorld::PrepareEvents() {
    _events.clear();
    _tracker.Update(
        _touches, [&](std::uint32_t slot) { return _colliders[slot].trigger; }, _events);
    _pending.clear();
    _contacts.clear();
    for (const ContactTracker::Event& e : _events) {
        PendingEvent p{e, _colliders[e.a].generation, _colliders[e.b].generation, 0, 0};
        if (e.kind == ContactTracker::Kind::CollisionEnter) {
            p.contactBegin = static_cast<std::uint32_t>(_contacts.size());
            for (std::uint32_t t = e.touchBegin; t < e.touchEnd; ++t)
                _backend->ExtractContacts(_touches[t], TOUCH_REACH, _contacts);
            p.contactEnd = static_cast<std::uint32_t>(_contacts.size());
            // Deepest first, then by place: the same contact stays first.
            std::sort(_contacts.begin() + p.contactBegin, _contacts.end(),
                      [](const TouchContact& x, const TouchContact& y) {
                          if (x.distance != y.distance) return x.distance < y.distance;
                          if (x.pointOnB.x != y.pointOnB.x) return x.pointOnB.x < y.pointOnB.x;
                          if (x.pointOnB.y != y.pointOnB.y) return x.pointOnB.y < y.pointOnB.y;
                          return x.pointOnB.z < y.pointOnB.z;
                      });
        }
        _pending.push_back(p);
    }
}

void PhysicsWorld::DispatchEvents() {
    _dispatching = true;
    for (const PendingEvent& p : _pending) {
        if (!Live(p.event.a, p.generationA) || !Live(p.event.b, p.generationB)) continue;
        switch (p.event.kind) {
            case ContactTracker::Kind::TriggerEnter:
                // Marked before the calls, so a handler that ends the overlap still owes an exit.
                _tracker.MarkEntered(TouchPair::Key(p.event.a, p.event.b));
                SendTrigger(&Behaviour::OnTriggerEnter, p);
                break;
            case ContactTracker::Kind::TriggerStay:
                SendTrigger(&Behaviour::OnTriggerStay, p);
                break;
            case ContactTracker::Kind::TriggerExit:
                SendTrigger(&Behaviour::OnTriggerExit, p);
                break;
            case ContactTracker::Kind::CollisionEnter:
                SendCollision(p);
                break;
        }
    }
    _dispatching = false;
}

Collider* PhysicsWorld::Live(std::uint32_t slot, std::uint32_t generation) const {
    const ColliderRecord& r = _colliders[slot];
    return r.generation == generation ? r.collider : nullptr;
}

bool PhysicsWorld::Active(const Collider& c) const { return c.GetGameObject().ActiveInHierarchy(); }

template <class Call>
void PhysicsWorld::Send(const Collider& c, Call&& call) {
    GameObject& object = c.GetGameObject();
    // A body's object hears about its colliders on child objects as well.
    GameObject* bodyObject = nullptr;
    const ColliderRecord& r = _colliders[c._slot];
    if (r.collider == &c && r.body >= 0)
        if (Rigidbody* rb = _bodies[static_cast<std::size_t>(r.body)].rigidbody)
            if (&rb->GetGameObject() != &object) bodyObject = &rb->GetGameObject();
    for (GameObject* target : {&object, bodyObject}) {
        if (!target) continue;
        // Index loop: a handler may add components.
        for (std::size_t i = 0; i < target->Components().size(); ++i) {
            if (!target->ActiveInHierarchy()) return;
            if (Behaviour* b = target->Components()[i]->AsBehaviour()) call(*b);
        }
    }
}

void PhysicsWorld::SendTrigger(void (Behaviour::*moment)(Collider&), const PendingEvent& p) {
    Collider* a = Live(p.event.a, p.generationA);
    Collider* b = Live(p.event.b, p.generationB);
    if (!a || !b || !Active(*a) || !Active(*b)) return;
    Send(*a, [&](Behaviour& s) { (s.*moment)(*b); });
    a = Live(p.event.a, p.generationA);
    b = Live(p.event.b, p.generationB);
    if (!a || !b || !Active(*a) || !Active(*b)) return;
    Send(*b, [&](Behaviour& s) { (s.*moment)(*a); });
}

void PhysicsWorld::SendCollision(const PendingEvent& p) {
    for (int side = 0; side < 2; ++side) {
        Collider* a = Live(p.event.a, p.generationA);
        Collider* b = Live(p.event.b, p.generationB);
        if (!a || !b || !Active(*a) || !Active(*b)) return;
        Collider& self = side == 0 ? *a : *b;
        Collider& other = side == 0 ? *b : *a;
        const ColliderRecord& otherRecord = _colliders[side == 0 ? p.event.b : p.event.a];
        _collision.collider = &other;
        _collision.gameObject = &other.GetGameObject();
        _collision.rigidbody =
            otherRecord.body >= 0 ? _bodies[static_cast<std::size_t>(otherRecord.body)].rigidbody
                                  : nullptr;
        _collision.contacts.clear();
        for (std::uint32_t i = p.contactBegin; i < p.contactEnd; ++i) {
            const TouchContact& c = _contacts[i];
            // Seen from a, the contact lies on b and its normal points at a.
            if (side == 0)
                _collision.contacts.push_back({c.pointOnB, c.normalOnB, c.distance});
            else
                _collision.contacts.push_back({c.pointOnA, -c.normalOnB, c.distance});
        }
        Send(self, [&](Behaviour& s) { s.OnCollisionEnter(_collision); });
    }
}

// ---- queries --------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, const LayerMask& mask,
                                                bool hitTriggers) {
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
    OverlapSphere(centre, radius, mask, out, hitTriggers);
    return out;
}

void PhysicsWorld::OverlapSphere(Vector3 centre, float radius, const LayerMask& mask,
                                 std::vector<Collider*>& out, bool hitTriggers) {
    Flush();
    out.clear();
    _found.clear();
    _queries.OverlapSphere(_colliders, centre, radius, mask.Bits(_layers), hitTriggers, _found);
    for (std::uint32_t slot : _found) out.push_back(_colliders[slot].collider);
}

}  // namespace lf
