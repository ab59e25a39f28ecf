/*
 * Turns a collision into damage only while two flags are up. The attacker's Attacked event raises
 * _isAttack and a landed hit lowers it, while _canAttack is handed to ArmingTick on each Update
 * together with the timer.
 */
#include "game/weapons/PlayerAttackCollider.h"

#include "engine/physics/Collision.h"
#include "game/player/IDamageable.h"
#include "game/weapons/Attacker.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerAttackCollider);

void PlayerAttackCollider::Fields(FieldVisitor& f) {
    DamageCollider::Fields(f);
    f("_attacker", _attacker);
}

std::string PlayerAttackCollider::MissingReference() const {
    return _attacker ? "" : "field \"_attacker\": not set, the part never strikes";
}

void PlayerAttackCollider::OnEnable() {
    if (_attacker) _attacker->Attacked.Subscribe(this, &PlayerAttackCollider::OnAttacked);
}

void PlayerAttackCollider::OnDisable() {
    if (_attacker) _attacker->Attacked.Unsubscribe(this, &PlayerAttackCollider::OnAttacked);
}

// A flag and not a count: two blows announced before a hit still give one hit, and a blow that
// touches nothing stays pending until a later contact.
void PlayerAttackCollider::OnAttacked(float) { _isAttack = true; }

void PlayerAttackCollider::Update() {
    ArmingTick(_shootingTimer, _canAttack, _cooldownTime);
}

void PlayerAttackCollider::OnCollisionEnter(const Collision& collision) {
    if (!_isAttack || !_canAttack || collision.contacts.empty()) return;
    IDamageable* damageable = DamageableOf(collision);
    // Leaving before the flag is cleared keeps the blow alive when the part brushes something that
    // takes no damage.
    if (!damageable) return;
    const ContactPoint& contact = collision.contacts.front();
    Damaged.Raise(contact.point, Quaternion::FromToRotation(Vector3::Up(), contact.normal));
    DoDamage(*damageable);
    _isAttack = false;
}

}  // namespace lf
