/*
 * Ages a bullet, keeps it turned along its velocity and ends it at its first collision or when
 * _destroyTime is up, whichever comes first. Update advances _timer, which the lifetime and the
 * turning in FixedUpdate both read.
 */
#include "game/weapons/MachinegunBullet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/player/IDamageable.h"

namespace lf {

LF_REGISTER_COMPONENT(MachinegunBullet);

void MachinegunBullet::Fields(FieldVisitor& f) {
    DamageCollider::Fields(f);
    f("_impactPrefab", _impactPrefab);
    f("_destroyTime", _destroyTime, Min{0});
}

void MachinegunBullet::Start() { _rigidbody = GetComponent<Rigidbody>(); }

void MachinegunBullet::Update() {
    _timer += GetEngine().GetTime().DeltaTime();
    if (_timer >= _destroyTime) Destroy(GetGameObject());
}

void MachinegunBullet::FixedUpdate() {
    if (_timer < TURN_AFTER || !_rigidbody) return;
    const Vector3 velocity = _rigidbody->Velocity();
    // A resting bullet keeps its rotation, since a zero velocity gives no direction to look along.
    if (velocity.SqrMagnitude() > 0) GetTransform().SetRotation(Quaternion::LookRotation(velocity));
}

void MachinegunBullet::OnCollisionEnter(const Collision& collision) {
    // One bullet hits once, even when it touches two things in one step.
    if (GetGameObject().IsDestroyed()) return;
    // Something that takes no damage still stops the bullet and gets the impact.
    if (IDamageable* damageable = DamageableOf(collision)) DoDamage(*damageable);
    // A collision without contact points leaves no impact, but the bullet is spent all the same.
    if (!collision.contacts.empty()) {
        const ContactPoint& contact = collision.contacts.front();
        // The rotation turns the impact's forward axis out along the surface normal.
        Instantiate(_impactPrefab, contact.point,
                    Quaternion::FromToRotation(Vector3::Forward(), contact.normal));
    }
    Destroy(GetGameObject());
}

}  // namespace lf
