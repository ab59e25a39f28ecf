/*
 * Runs the physics simulation on a Bullet world, in which a collider is either a standalone object
 * known by its slot or a part of a body known by its index. A body is created outside the world,
 * given its shape by BuildBody and put into the simulation by Resume; Suspend takes it out and
 * hands back its motion. Step advances the world, after which ReadBodyPose gives the moved poses
 * and CollectTouches lists touching pairs for ExtractContacts to expand. Bullet keeps raw pointers
 * to the objects and shapes owned here, so an object must leave the world before it is freed.
 */
#include "engine/physics/bullet/BulletBackend.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace lf {

namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Lf(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Lf(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Placement(const WorldShape& s) { return btTransform(Bt(s.rotation), Bt(s.centre)); }

// Bullet's default margin (0.04) eats into small boxes; keep it inside them.
constexpr float MIN_SIZE = 1e-4f;

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            const btVector3 h(std::max(s.halfExtents.x, MIN_SIZE),
                              std::max(s.halfExtents.y, MIN_SIZE),
                              std::max(s.halfExtents.z, MIN_SIZE));
            auto box = std::make_unique<btBoxShape>(h);
            // setMargin leaves the outer size of the box as it is. A smallest half extent of 0.02
            // gives a margin of 0.01, and from 0.08 upwards the default 0.04 stays.
            box->setMargin(
                std::min(btScalar(0.04), std::min({h.x(), h.y(), h.z()}) * btScalar(0.5)));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, MIN_SIZE));
        case ShapeKind::Capsule: {
            const float r = std::max(s.radius, MIN_SIZE);
            if (s.halfLength <= 0) return std::make_unique<btSphereShape>(r);
            // Bullet wants the full distance between the cap centres, without the caps: half
            // length 0.5 and radius 0.25 give length 1 and a capsule 1.5 long overall.
            const float length = 2 * s.halfLength;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
            return std::make_unique<btCapsuleShape>(r, length);
        }
    }
    return nullptr;
}

}  // namespace

// Exposes the contacts Bullet adds ahead of fast bodies: they only predict
// a touch, so they are left out of the touches.
class BulletBackend::World final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    const btAlignedObjectArray<btPersistentManifold*>& Predictive() const {
        return m_predictiveManifolds;
    }
};

// Layer groups and masks decide, as Bullet's default does; on top of that
// two colliders without bodies never need each other (nothing moves them,
// nobody is told), and the colliders of one body do not touch each other.
class BulletBackend::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticObject() && b->isStaticObject()) return false;
        // User index 2 holds the body index, or a negative value for a collider without a body.
        // Two parts of body 3 are refused, while 3 against -1 passes.
        return a->getUserIndex2() < 0 || a->getUserIndex2() != b->getUserIndex2();
    }
};

// Members are destroyed in reverse order, so the object goes before the shape it points to. Group,
// mask and body are kept so that ReshapeStandalone can create the object anew.
struct BulletBackend::Standalone {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    bool rigid = false;     // a kinematic btRigidBody, so dynamic bodies feel its motion
    bool sleeping = false;  // static: Bullet leaves it alone until it moves
    int group = 0, mask = 0;
    std::int32_t body = -1;
};

struct BulletBackend::Body {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::uint32_t> parts;  // collider slots, in child order
    BodySettings settings;
    bool inWorld = false;
    int group = 0, mask = 0;
};

BulletBackend::BulletBackend(Vector3 gravity)
    : _gravity(gravity),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>()),
      _placeholder(std::make_unique<btSphereShape>(0.01f)) {
    _world = std::make_unique<World>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                     _configuration.get());
    _world->setGravity(Bt(gravity));
    // Bullet asks the filter when two boxes begin to overlap and then keeps the pair, so changing
    // an object's group or mask means removing it and adding it again.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static colliders sleep and are refreshed by hand when they move.
    _world->setForceUpdateAllAabbs(false);
}

BulletBackend::~BulletBackend() {
    for (auto& s : _standalone)
        if (s) _world->removeCollisionObject(s->object.get());
    for (auto& b : _bodies)
        if (b && b->inWorld) _world->removeRigidBody(b->body.get());
}

void BulletBackend::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _world->setGravity(Bt(gravity));
    for (auto& b : _bodies)
        if (b) ApplySettings(*b);
}

// A negative body makes a static collision object; otherwise the collider becomes a kinematic
// rigid body, which is moved from outside and not pushed by contacts. Slots skipped by the resize
// stay null.
void BulletBackend::CreateStandalone(std::uint32_t slot, const WorldShape& shape, int group,
                                     int mask, std::int32_t body) {
    if (slot >= _standalone.size()) _standalone.resize(slot + 1);
    auto s = std::make_unique<Standalone>();
    s->shape = MakeShape(shape);
    s->group = group;
    s->mask = mask;
    s->body = body;
    const bool isStatic = body < 0;
    const btTransform at = Placement(shape);
    if (!isStatic) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s->shape.get());
        auto rb = std::make_unique<btRigidBody>(info);
        // Mass 0 marks it static; it is kinematic instead, which the pair
        // filter and Bullet's kinematic velocity need to see.
        rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setWorldTransform(at);
        // With both poses equal Bullet sees no movement in the first step; a kinematic body's
        // velocity comes from the difference between them.
        rb->setInterpolationWorldTransform(at);
        rb->setActivationState(DISABLE_DEACTIVATION);
        s->rigid = true;
        s->object = std::move(rb);
    } else {
        // A static collider waits for things to hit it: Bullet leaves it
        // alone (no box refreshed each step) until it moves.
        s->object = std::make_unique<btCollisionObject>();
        s->object->setCollisionShape(s->shape.get());
        s->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        s->object->setWorldTransform(at);
        s->sleeping = true;
        s->object->setActivationState(ISLAND_SLEEPING);
    }
    s->object->setUserIndex(static_cast<int>(slot));
    s->object->setUserIndex2(body);
    if (s->rigid)
        _world->addRigidBody(static_cast<btRigidBody*>(s->object.get()), group, mask);
    else
        _world->addCollisionObject(s->object.get(), group, mask);
    _standalone[slot] = std::move(s);
}

// The object leaves the world, and its contacts with it, before it is freed. An empty slot is left
// alone, but the slot must lie within the array.
void BulletBackend::DestroyStandalone(std::uint32_t slot) {
    auto& s = _standalone[slot];
    if (!s) return;
    if (s->rigid)
        _world->removeRigidBody(static_cast<btRigidBody*>(s->object.get()));
    else
        _world->removeCollisionObject(s->object.get());
    s.reset();
}

void BulletBackend::MoveStandalone(std::uint32_t slot, const WorldShape& shape) {
    Standalone& s = *_standalone[slot];
    const btTransform at = Placement(shape);
    // The interpolation pose stays behind on purpose: for a kinematic collider the next step turns
    // the difference between the two into a velocity, which dynamic bodies in contact feel.
    s.object->setWorldTransform(at);
    if (!s.sleeping) return;  // Bullet refreshes the boxes of awake objects itself
    // A static collider that turns or shifts a little (a soldier facing the
    // robot) keeps its broadphase box while the box still holds it; when it
    // does not, the new box leaves room, so the broadphase, which is costly
    // to tell, hears of it seldom.
    btVector3 lo, hi;
    s.shape->getAabb(at, lo, hi);
    btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
    if (proxy->m_aabbMin.x() <= lo.x() && proxy->m_aabbMin.y() <= lo.y() &&
        proxy->m_aabbMin.z() <= lo.z() && proxy->m_aabbMax.x() >= hi.x() &&
        proxy->m_aabbMax.y() >= hi.y() && proxy->m_aabbMax.z() >= hi.z())
        return;
    // A box 1 wide gains 0.25 + 0.05 = 0.3 on each side; the constant part gives room to very thin
    // shapes too.
    const btVector3 room = (hi - lo) * btScalar(0.25) + btVector3(0.05f, 0.05f, 0.05f);
    _broadphase->setAabb(proxy, lo - room, hi + room, _dispatcher.get());
}

void BulletBackend::ReshapeStandalone(std::uint32_t slot, const WorldShape& shape) {
    const Standalone& s = *_standalone[slot];
    // Copied out first, because DestroyStandalone frees the object that s refers to.
    const int group = s.group, mask = s.mask;
    const std::int32_t body = s.body;
    DestroyStandalone(slot);
    CreateStandalone(slot, shape, group, mask, body);
}

void BulletBackend::SetStandaloneFilter(std::uint32_t slot, int group, int mask) {
    Standalone& s = *_standalone[slot];
    s.group = group;
    s.mask = mask;
    if (s.rigid) {
        auto* rb = static_cast<btRigidBody*>(s.object.get());
        _world->removeRigidBody(rb);
        _world->addRigidBody(rb, group, mask);
    } else {
        _world->removeCollisionObject(s.object.get());
        _world->addCollisionObject(s.object.get(), group, mask);
    }
}

// Leaves the body outside the world with the placeholder sphere as its shape, until BuildBody
// gives it parts and Resume adds it. Bullet treats mass 0 as immovable, so a body that should move
// needs a positive mass.
void BulletBackend::CreateBody(std::uint32_t index, const BodySettings& settings, Vector3 velocity,
                               Vector3 angularVelocity) {
    if (index >= _bodies.size()) _bodies.resize(index + 1);
    auto b = std::make_unique<Body>();
    b->settings = settings;
    btVector3 inertia(0, 0, 0);
    _placeholder->calculateLocalInertia(settings.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(settings.mass, nullptr, _placeholder.get(),
                                                  inertia);
    b->body = std::make_unique<btRigidBody>(info);
    // Each body keeps its own gravity (none without useGravity); and, as in
    // most game physics, no gyroscopic torque.
    b->body->setFlags((b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY) &
                      ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Body 0 is stored as -1 and body 5 as -6, which leaves zero and up to collider slots; SlotOf
    // tells them apart by the sign and reverses the sum.
    b->body->setUserIndex(-1 - static_cast<int>(index));
    b->body->setUserIndex2(static_cast<int>(index));
    b->body->setLinearVelocity(Bt(velocity));
    b->body->setAngularVelocity(Bt(angularVelocity));
    _bodies[index] = std::move(b);
    ApplySettings(*_bodies[index]);
}

void BulletBackend::DestroyBody(std::uint32_t index) {
    auto& b = _bodies[index];
    if (!b) return;
    if (b->inWorld) _world->removeRigidBody(b->body.get());
    b.reset();
}

void BulletBackend::SetBodySettings(std::uint32_t index, const BodySettings& settings) {
    Body& b = *_bodies[index];
    b.settings = settings;
    ApplySettings(b);
}

// Works from the body's present shape and pose, so BuildBody calls it after setting both. Bullet
// reads zero inertia as infinite, so with frozen rotation a torque has no effect.
void BulletBackend::ApplySettings(Body& b) {
    const BodySettings& s = b.settings;
    btRigidBody& body = *b.body;
    btVector3 inertia(0, 0, 0);
    if (!s.freezeRotation) body.getCollisionShape()->calculateLocalInertia(s.mass, inertia);
    body.setMassProps(s.mass, inertia);
    body.updateInertiaTensor();
    body.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    // The angular factor stops new spin but leaves the spin the body already had.
    if (s.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    body.setGravity(s.useGravity ? Bt(_gravity) : btVector3(0, 0, 0));
    body.setDamping(s.linearDamping, s.angularDamping);
}

// Takes the body out of the world and leaves it out; Resume adds it again with the group and mask
// stored here. Bullet treats the body's origin as its centre of mass, so unevenly placed parts do
// not shift it.
void BulletBackend::BuildBody(std::uint32_t index, const std::vector<BodyPart>& parts,
                              Vector3 position, Quaternion rotation, int group, int mask) {
    Body& b = *_bodies[index];
    if (b.inWorld) {
        _world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // The body is pointed at the placeholder before its shapes are freed, so that it does not hold
    // a dangling pointer.
    b.body->setCollisionShape(_placeholder.get());
    b.shapes.clear();
    b.compound.reset();
    b.parts.clear();
    const btTransform at(Bt(rotation), Bt(position));
    btCollisionShape* shape = _placeholder.get();
    if (parts.empty()) {
        // Group and mask 0 fail the layer test against everything, so a body without parts still
        // moves but touches nothing.
        group = mask = 0;
    } else if (parts.size() == 1 && (parts[0].shape.centre - position).SqrMagnitude() < 1e-12f &&
               Quaternion::Dot(parts[0].shape.rotation, rotation) > 1 - 1e-7f) {
        // The part coincides with the body's own frame, within a millionth of a unit in position,
        // so its shape serves directly and the cost of a compound is spared.
        b.shapes.push_back(MakeShape(parts[0].shape));
        shape = b.shapes[0].get();
    } else {
        b.compound = std::make_unique<btCompoundShape>();
        const btTransform toLocal = at.inverse();
        for (const BodyPart& p : parts) {
            b.shapes.push_back(MakeShape(p.shape));
            // Children are placed relative to the body: a body at x = 2 and a part at x = 5, both
            // unturned, give 3. Child order must match b.parts, which SlotOf indexes by child.
            b.compound->addChildShape(toLocal * Placement(p.shape), b.shapes.back().get());
        }
        shape = b.compound.get();
    }
    for (const BodyPart& p : parts) b.parts.push_back(p.slot);
    b.body->setCollisionShape(shape);
    b.body->setWorldTransform(at);
    b.body->setInterpolationWorldTransform(at);
    ApplySettings(b);
    b.group = group;
    b.mask = mask;
}

void BulletBackend::Resume(std::uint32_t index, Vector3 position, Quaternion rotation,
                           Vector3 velocity, Vector3 angularVelocity, Vector3 force) {
    Body& b = *_bodies[index];
    if (b.inWorld) return;
    btRigidBody& body = *b.body;
    const btTransform at(Bt(rotation), Bt(position));
    body.setWorldTransform(at);
    body.setInterpolationWorldTransform(at);
    body.setLinearVelocity(Bt(velocity));
    body.setAngularVelocity(Bt(angularVelocity));
    body.setInterpolationLinearVelocity(Bt(velocity));
    body.setInterpolationAngularVelocity(Bt(angularVelocity));
    // Drops any force left on the body, so that the total is exactly the one passed in, such as
    // the one Suspend returned.
    body.clearForces();
    body.applyCentralForce(Bt(force));
    // The pose is set before this, since Bullet computes the broadphase box as the object enters
    // the world.
    _world->addRigidBody(&body, b.group, b.mask);
    body.activate(true);
    b.inWorld = true;
}

// The motion is written out even if the body is already outside the world. Velocities stay on the
// body, while the force of a body leaving the world is cleared once it has been read.
void BulletBackend::Suspend(std::uint32_t index, Vector3& velocity, Vector3& angularVelocity,
                            Vector3& force) {
    Body& b = *_bodies[index];
    velocity = Lf(b.body->getLinearVelocity());
    angularVelocity = Lf(b.body->getAngularVelocity());
    force = Lf(b.body->getTotalForce());
    if (!b.inWorld) return;
    _world->removeRigidBody(b.body.get());
    b.body->clearForces();
    b.inWorld = false;
}

// Bullet sums forces until the end of a step and then clears them, so for a body in the world this
// is what has been applied since the last step.
Vector3 BulletBackend::PendingForce(std::uint32_t index) const {
    return Lf(_bodies[index]->body->getTotalForce());
}

void BulletBackend::SetBodyFilter(std::uint32_t index, int group, int mask) {
    Body& b = *_bodies[index];
    // A body without parts keeps group and mask 0, so that its placeholder does not start to
    // collide.
    if (b.parts.empty()) return;
    b.group = group;
    b.mask = mask;
    if (!b.inWorld) return;
    _world->removeRigidBody(b.body.get());
    _world->addRigidBody(b.body.get(), group, mask);
}

void BulletBackend::TeleportBody(std::uint32_t index, Vector3 position, Quaternion rotation) {
    Body& b = *_bodies[index];
    const btTransform at(Bt(rotation), Bt(position));
    b.body->setWorldTransform(at);
    // Moving both poses together makes it a jump, not a motion. Velocities are kept.
    b.body->setInterpolationWorldTransform(at);
    if (b.inWorld) {
        b.body->activate(true);
        _world->updateSingleAabb(b.body.get());
    }
}

// Returns false, with the outputs untouched, for a suspended or sleeping body. Bullet stores the
// rotation as a matrix, so the quaternion may come back with its sign reversed, which is the same
// rotation.
bool BulletBackend::ReadBodyPose(std::uint32_t index, Vector3& position,
                                 Quaternion& rotation) const {
    const Body& b = *_bodies[index];
    if (!b.inWorld || !b.body->isActive()) return false;
    const btTransform& t = b.body->getWorldTransform();
    position = Lf(t.getOrigin());
    rotation = Lf(t.getRotation());
    return true;
}

Vector3 BulletBackend::Velocity(std::uint32_t index) const {
    return Lf(_bodies[index]->body->getLinearVelocity());
}

void BulletBackend::SetVelocity(std::uint32_t index, Vector3 velocity) {
    btRigidBody& body = *_bodies[index]->body;
    body.setLinearVelocity(Bt(velocity));
    // A sleeping body would not be moved by its new velocity.
    body.activate(true);
}

Vector3 BulletBackend::AngularVelocity(std::uint32_t index) const {
    return Lf(_bodies[index]->body->getAngularVelocity());
}

void BulletBackend::SetAngularVelocity(std::uint32_t index, Vector3 velocity) {
    btRigidBody& body = *_bodies[index]->body;
    // The factor is 0 with frozen rotation, so the spin asked for becomes 0, and 1 otherwise.
    body.setAngularVelocity(Bt(velocity) * body.getAngularFactor());
    body.activate(true);
}

void BulletBackend::AddForce(std::uint32_t index, Vector3 force, ForceMode mode) {
    Body& b = *_bodies[index];
    btRigidBody& body = *b.body;
    body.activate(true);
    // With mass 2, a value of 10 and a step of 0.02, before damping: Force adds 10 * 0.02 / 2 =
    // 0.1 to the velocity and Acceleration 0.2, both during the next step, while Impulse adds 5
    // and VelocityChange 10 at once.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(Bt(force) * b.settings.mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + Bt(force));
            break;
    }
}

bool BulletBackend::Sleeping(std::uint32_t index) const {
    const Body& b = *_bodies[index];
    return b.inWorld && b.body->getActivationState() == ISLAND_SLEEPING;
}

void BulletBackend::WakeUp(std::uint32_t index) { _bodies[index]->body->activate(true); }

// Zero substeps asks Bullet for one step of exactly dt, with no splitting and no remainder carried
// over, so the caller sets the step rate.
void BulletBackend::Step(float dt) { _world->stepSimulation(dt, 0, dt); }

// Callers pass child index -1 for a shape that is not a compound, and the body's first part
// answers. A body without parts yields ~0u, which CollectTouches discards.
std::uint32_t BulletBackend::SlotOf(const btCollisionObject* object, int childIndex) const {
    const int index = object->getUserIndex();
    if (index >= 0) return static_cast<std::uint32_t>(index);
    const Body& b = *_bodies[static_cast<std::size_t>(-1 - index)];
    if (b.compound && childIndex >= 0 && childIndex < static_cast<int>(b.parts.size()))
        return b.parts[static_cast<std::size_t>(childIndex)];
    return b.parts.empty() ? ~0u : b.parts[0];
}

// Lists touches as slot pairs with a below b, sorted by key. The entries hold raw manifold
// pointers and point indices, so they must be used before the next step and before one of the
// objects is removed.
void BulletBackend::CollectTouches(float reach, std::vector<TouchPair>& out) {
    out.clear();
    _predictive.clear();
    const auto& predictive = _world->Predictive();
    for (int i = 0; i < predictive.size(); ++i) _predictive.push_back(predictive[i]);
    std::sort(_predictive.begin(), _predictive.end());
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0 || std::binary_search(_predictive.begin(), _predictive.end(), m)) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        auto add = [&](std::uint32_t s0, std::uint32_t s1, int point) {
            if (s0 == ~0u || s1 == ~0u || s0 == s1) return;
            TouchPair t;
            // Slots 7 and 3 become a = 3 and b = 7 with flipped set, so a pair has the same key
            // whichever order Bullet picked.
            t.flipped = s0 > s1;
            t.a = std::min(s0, s1);
            t.b = std::max(s0, s1);
            t.key = TouchPair::Key(t.a, t.b);
            t.source = m;
            t.point = point;
            out.push_back(t);
        };
        const bool compound =
            o0->getCollisionShape()->isCompound() || o1->getCollisionShape()->isCompound();
        if (!compound) {
            // Each object stands for one slot here, so one point within reach is enough, and point
            // -1 makes ExtractContacts go through the whole manifold. Distances are negative in
            // overlap, so reach 0 takes overlapping and just touching points.
            for (int p = 0; p < n; ++p)
                if (m->getContactPoint(p).getDistance() <= reach) {
                    add(SlotOf(o0, -1), SlotOf(o1, -1), -1);
                    break;
                }
            continue;
        }
        // One manifold may hold several pairs of parts: one touch per point.
        for (int p = 0; p < n; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() <= reach) add(SlotOf(o0, pt.m_index0), SlotOf(o1, pt.m_index1), p);
        }
    }
    // Several touches of one pair end up side by side; their order among themselves is not fixed.
    std::sort(out.begin(), out.end(),
              [](const TouchPair& x, const TouchPair& y) { return x.key < y.key; });
}

// Appends to out without clearing it, so the contacts of several touches can be gathered in one
// list.
void BulletBackend::ExtractContacts(const TouchPair& touch, float reach,
                                    std::vector<TouchContact>& out) const {
    const auto* m = static_cast<const btPersistentManifold*>(touch.source);
    const int n = m->getNumContacts();
    for (int p = 0; p < n; ++p) {
        if (touch.point >= 0 && p != touch.point) continue;
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() > reach) continue;
        TouchContact c;
        c.distance = pt.getDistance();
        // Bullet's normal points from body1 towards body0.
        if (touch.flipped) {
            // Here a is Bullet's body1, so the points swap and the normal turns round, (0, 1, 0)
            // becoming (0, -1, 0). It then points from b towards a, as in the other branch.
            c.pointOnA = Lf(pt.getPositionWorldOnB());
            c.pointOnB = Lf(pt.getPositionWorldOnA());
            c.normalOnB = -Lf(pt.m_normalWorldOnB);
        } else {
            c.pointOnA = Lf(pt.getPositionWorldOnA());
            c.pointOnB = Lf(pt.getPositionWorldOnB());
            c.normalOnB = Lf(pt.m_normalWorldOnB);
        }
        out.push_back(c);
    }
}

}  // namespace lf
