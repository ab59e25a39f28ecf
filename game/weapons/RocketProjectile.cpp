/*
 * Flies a rocket by moving its transform each frame and, at its first collision, damages what its
 * blast sphere overlaps. Init stores the target and whether there was one, and Move picks one of
 * three flights from that: toward a living target, onward after the target is lost, or straight
 * ahead. Explode deals the damage, leaves the explosion and destroys the object, which is also
 * what keeps a second collision from setting off another blast.
 */
#include "game/weapons/RocketProjectile.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotImplemented.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "engine/physics/Layers.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"
#include "game/world/Monster.h"
#include "game/world/MonsterCollider.h"
#include "game/world/Vehicle.h"

namespace lf {

LF_REGISTER_COMPONENT(RocketProjectile);

void RocketProjectile::Fields(FieldVisitor& f) {
    DamageCollider::Fields(f);
    f("_maxDamage", _maxDamage, Range{0, std::numeric_limits<int>::max()});
    f("_monsterDamage", _monsterDamage);
    f("_radius", _radius, Min{0});
    f("_speed", _speed, Min{0});
    f("_rocketExplosion", _rocketExplosion);
    f("_layerMask", _layerMask);
}

std::string RocketProjectile::Check() const {
    const std::string why = _layerMask.Check(GetEngine().Get<Layers>());
    return why.empty() ? why : "field \"_layerMask\": " + why;
}

std::string RocketProjectile::CheckTemplate(const TemplateRef& rocket, const char* field,
                                            bool needsBody) {
    const Template* t = rocket.Get();
    // An unset template counts as correct here, so callers report a missing one themselves.
    if (!t) return {};
    if (!t->root->GetComponent<RocketProjectile>() ||
        (needsBody && !t->root->GetComponent<Rigidbody>()))
        return std::string("field \"") + field + "\": " + rocket.Path() +
               (needsBody ? " has no rocket and rigid body at its root"
                          : " has no rocket at its root");
    return {};
}

void RocketProjectile::Init(ITarget* target) {
    _target = target;
    // Kept apart from _target so that Move can tell a rocket that lost its target from one that
    // never had any.
    _homing = target != nullptr;
}

void RocketProjectile::Update() { Move(); }

void RocketProjectile::Move() {
    Transform& t = GetTransform();
    const float step = _speed * GetEngine().GetTime().DeltaTime();
    if (_target && !_target->IsDied()) {
        const Vector3 aim = _target->Position();
        // The step never overshoots. At speed 20 and a frame of 0.02 it is 0.4, so a target 10
        // away is 9.6 away afterwards, and one 0.3 away is reached exactly.
        const Vector3 position = Vector3::MoveTowards(t.Position(), aim, step);
        t.SetPosition(position);
        // Despite its name this holds a direction, the one left toward the target after the move,
        // for use once the target is gone.
        _lastPosition = (aim - position).Normalized();
        return;
    }
    if (_homing) {
        // A zero direction would leave the rocket hanging in place, so forward is used instead.
        if (_lastPosition == Vector3::Zero()) _lastPosition = Vector3::Forward();
        t.Translate(_lastPosition * step, Space::Self);
        return;
    }
    t.Translate(Vector3::Forward() * step, Space::Self);
}

void RocketProjectile::LookAtTarget(const Vector3&) {
    throw NotImplemented("RocketProjectile.LookAtTarget");
}

void RocketProjectile::OnCollisionEnter(const Collision&) {
    // A rocket touching two things in one step blasts once.
    if (!GetGameObject().IsDestroyed()) Explode();
}

void RocketProjectile::Explode() {
    const Vector3 centre = GetTransform().Position();
    // The loop runs per collider, so an object is hit once for each overlapping collider that has
    // an IDamageable beside it.
    for (Collider* collider :
         GetEngine().Get<PhysicsWorld>().OverlapSphere(centre, _radius, _layerMask)) {
        auto* damageable = collider->GetComponent<IDamageable>();
        if (!damageable) continue;
        // The monster test comes first and uses its own amount. Vehicles get DoDamage without an
        // amount, and everything else gets _maxDamage while its collider is enabled.
        if (dynamic_cast<MonsterCollider*>(damageable))
            DoDamage(*damageable, _monsterDamage);
        else if (dynamic_cast<Vehicle*>(damageable))
            DoDamage(*damageable);
        else
            // A blast that has already killed it this time may have switched its collider off.
            DoDamage(*damageable, collider->Enabled() ? _maxDamage : _damage);
    }
    if (const Template* t = _rocketExplosion.Get())
        Instantiate(_rocketExplosion, centre, t->root->GetTransform().Rotation());
    Destroy(GetGameObject());
}

}  // namespace lf
