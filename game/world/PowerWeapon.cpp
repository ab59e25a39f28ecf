/*
 * Turns the attack events of a Godzilla into a damage zone, which is this object's own collider.
 * Attacked plays the effect and opens the zone, and AttackStopped stops the effect and closes it.
 * While the zone is open, OnTriggerStay starts a Reload for a player inside, which hurts at once
 * and closes the zone after the cooldown.
 */
#include "game/world/PowerWeapon.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"
#include "game/world/Godzilla.h"

namespace lf {

LF_REGISTER_COMPONENT(PowerWeapon);

void PowerWeapon::Fields(FieldVisitor& f) {
    f("_godzilla", _godzilla);
    f("_fireEffect", _fireEffect);
    f("_damage", _damage, Range{0, std::numeric_limits<int>::max()});
    f("_cooldownTime", _cooldownTime, Min{0});
}

std::string PowerWeapon::MissingReference() const {
    if (!_godzilla) return "field \"_godzilla\": not set, the fire never starts";
    if (!GetComponent<Collider>()) return "no collider on this object, the fire burns nothing";
    if (!_fireEffect) return "field \"_fireEffect\": not set, the fire is not seen";
    return {};
}

void PowerWeapon::Awake() {
    _attackZone = GetComponent<Collider>();
    // Scene files cannot author a switched-off collider; the zone burns only during attacks.
    SetZone(false);
}

void PowerWeapon::OnEnable() {
    if (!_godzilla) return;
    _godzilla->Attacked.Subscribe(this, &PowerWeapon::Shoot);
    _godzilla->AttackStopped.Subscribe(this, &PowerWeapon::OnAttackStopped);
}

void PowerWeapon::OnDisable() {
    if (!_godzilla) return;
    _godzilla->Attacked.Unsubscribe(this, &PowerWeapon::Shoot);
    _godzilla->AttackStopped.Unsubscribe(this, &PowerWeapon::OnAttackStopped);
}

void PowerWeapon::SetZone(bool enabled) {
    if (_attackZone) _attackZone->SetEnabled(enabled);
}

void PowerWeapon::Shoot() {
    if (_fireEffect) _fireEffect->Play();
    SetZone(true);
    _shooted.Raise();
}

void PowerWeapon::OnAttackStopped() {
    if (_fireEffect) _fireEffect->Stop();
    SetZone(false);
}

void PowerWeapon::OnTriggerStay(Collider& other) {
    // Contacts are not held back while an earlier Reload waits, so each one hurts again. With
    // damage 2, a cooldown of 0.1 and physics steps of 0.02, that is about five hits, or 10
    // damage, before the first Reload closes the zone.
    if (Player* player = other.GetGameObject().GetComponent<Player>())
        StartRoutine(Reload(_cooldownTime, player));
}

Routine PowerWeapon::Reload(float time, Ref<Player> player) {
    SetZone(true);
    if (player) player->TakeDamage(_damage);
    // The damage is dealt before this wait, so the cooldown limits how long the burning lasts and
    // does not delay the first hit.
    co_await WaitSeconds(time);
    SetZone(false);
}

}  // namespace lf
