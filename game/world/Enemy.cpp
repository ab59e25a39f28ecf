/*
 * Gives a unit its target, its turning and its death. Init stores the target and passes it to the
 * weapon with the unit as owner; Update then turns the unit for as long as that target lives. The
 * weapon's shots are raised again as the unit's own event while it is enabled, so listeners need
 * not know the weapon. Damage leads to Die once health is used up.
 */
#include "game/world/Enemy.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/weapons/Weapon.h"

namespace lf {

LF_REGISTER_COMPONENT(Enemy);

void Enemy::Fields(FieldVisitor& f) {
    f("_health", _health.AuthoredValue());
    f("_weapon", _weapon);
    f("_award", _award);
    f("_lookSpeed", _lookSpeed);
    f("_offsetY", _offsetY);
}

std::string Enemy::MissingReference() const {
    if (_health.Value() <= 0) return "field \"_health\": not set, the unit counts as dead";
    if (!_weapon) return "field \"_weapon\": not set, the unit never shoots";
    return {};
}

void Enemy::OnEnable() {
    if (_weapon) _weapon->Shooted().Subscribe(this, &Enemy::RelayShooted);
}

void Enemy::OnDisable() {
    if (_weapon) _weapon->Shooted().Unsubscribe(this, &Enemy::RelayShooted);
}

void Enemy::RelayShooted() { Shooted.Raise(); }

void Enemy::Update() {
    if (_target && !_target->IsDied()) TurnToTarget(_target->Position());
}

IShooteable* Enemy::Weapon() const { return _weapon.Get(); }

Vector3 Enemy::Position() const { return GetTransform().Position() + Vector3{0, _offsetY, 0}; }

void Enemy::Init(ITarget* target) {
    _target = target;
    if (_weapon) _weapon->SetTarget(_target.Get(), this);
}

void Enemy::LoseTarget() {
    _target = nullptr;
    TargetLost.Raise();
}

void Enemy::TurnToTarget(const Vector3& target) {
    const Vector3 own = GetTransform().Position();
    // The height difference is dropped, so the unit turns toward a level heading even if the
    // target is above it.
    TurnAlong({target.x - own.x, 0, target.z - own.z});
}

void Enemy::TurnAlong(Vector3 direction) {
    // Straight above or below there is no way to face.
    if (direction.SqrMagnitude() == 0) return;
    Transform& t = GetTransform();
    // The look speed is in degrees per second: at 90 and a frame of 0.02 the turn is at most 1.8
    // degrees.
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(direction),
                                            _lookSpeed * GetEngine().GetTime().DeltaTime()));
}

void Enemy::TakeDamage(int damage) {
    _health.TakeDamage(damage);
    if (_health.Value() <= 0) Die();
}

void Enemy::Die() {
    Died.Raise(*this);
    // Deactivated after the event, so handlers run before the unit is switched off.
    GetGameObject().SetActive(false);
}

}  // namespace lf
