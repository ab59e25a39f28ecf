#include "engine/physics/BodyFlights.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/bullet/BulletBackend.h"

namespace lf {

namespace {
// Room kept around a flying body: anything closer and Bullet takes it.
constexpr float ROOM = 0.05f;
}  // namespace

void BodyFlights::Land(std::uint32_t body) {
    BodyRecord& b = _bodies[body];
    if (b.flying) return;
    _backend.Suspend(body, b.velocity, b.angularVelocity, b.force);
    b.flying = true;
}

void BodyFlights::Sweep(std::uint32_t body, Vector3& position, Quaternion rotation) {
    // A body that moved further than its own size this step may have passed
    // through something: sweep a ball of that size along the way and stop
    // it just inside the first thing in its path, where the next step's
    // contact catches it.
    BodyRecord& b = _bodies[body];
    float radius = INFINITY;
    for (std::uint32_t slot : b.parts)
        radius = std::min(radius, _colliders[slot].shape.InnerRadius());
    if (b.parts.empty() || !(radius > 0)) return;
    const Vector3 from = b.pose.position;
    const Vector3 motion = position - from;
    const float distance = motion.Magnitude();
    if (distance <= radius) return;
    const Vector3 direction = motion / distance;
    ShapeHit hit;
    if (!_queries.SphereCast(_colliders, from, direction, radius, distance,
                             _settings.CollisionMask(b.layer), static_cast<std::int32_t>(body),
                             hit))
        return;
    position = from + direction * std::min(distance, hit.distance + 0.1f * radius);
    _backend.TeleportBody(body, position, rotation);
}

float BodyFlights::Reach(const BodyRecord& b) const {
    float reach = 0;
    for (std::uint32_t slot : b.parts) {
        const WorldShape& s = _colliders[slot].shape;
        reach = std::max(reach, (s.centre - b.pose.position).Magnitude() + s.boundRadius);
    }
    return reach;
}

void BodyFlights::Plan(float dt) {
    const Vector3 gravity = _settings.gravity;
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        BodyRecord& b = _bodies[i];
        if (!b.rigidbody || !b.dynamic) continue;
        const auto body = static_cast<std::uint32_t>(i);
        const Rigidbody& rb = *b.rigidbody;
        Vector3 v = b.velocity, w = b.angularVelocity, force = b.force;
        if (!b.flying) {
            v = _backend.Velocity(body);
            w = _backend.AngularVelocity(body);
            force = _backend.PendingForce(body);
        }
        // Bullet's order: drag, then gravity and forces, then the move.
        v *= 1.0f / (1.0f + rb.Drag() * dt);
        w *= rb.FreezeRotation() ? 0.0f : 1.0f / (1.0f + rb.AngularDrag() * dt);
        v += ((rb.UseGravity() ? gravity : Vector3::Zero()) + force / rb.Mass()) * dt;
        const Vector3 from = b.pose.position, to = from + v * dt;
        const bool near =
            !b.parts.empty() &&
            _queries.AnyTouching(_colliders, from, to, Reach(b) + ROOM,
                                 _settings.CollisionMask(b.layer), static_cast<std::int32_t>(body));
        if (near) {
            // Bullet steps it from where it is, with the motion it has.
            if (b.flying) {
                _backend.Resume(body, b.pose.position, b.pose.rotation, b.velocity,
                                b.angularVelocity, b.force);
                b.flying = false;
                b.force = Vector3::Zero();
            }
            continue;
        }
        Land(body);
        b.velocity = v;
        b.angularVelocity = w;
        b.force = Vector3::Zero();
        b.flew = !(v == Vector3::Zero()) || !(w == Vector3::Zero());
        if (!b.flew) continue;
        // Turn by the angular velocity: q' = q + ½ (ω, 0) q dt, renormalised.
        const Quaternion q = b.pose.rotation;
        const Quaternion spin{w.x, w.y, w.z, 0};
        Quaternion turn = spin * q;
        Quaternion next{q.x + 0.5f * dt * turn.x, q.y + 0.5f * dt * turn.y,
                        q.z + 0.5f * dt * turn.z, q.w + 0.5f * dt * turn.w};
        b.next.position = to;
        b.next.rotation = w == Vector3::Zero() ? q : next.Normalized();
    }
}

}  // namespace lf
