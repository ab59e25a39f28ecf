/*
 * Sets the animator's IsShoot flag when the machinegun reports a shot and clears it when the gun
 * reports a lost target. Without a machinegun only the base behaviour remains.
 */
#include "game/garage/Minigun.h"

#include "engine/animation/Animator.h"
#include "game/weapons/AnimatorWeaponController.h"
#include "game/weapons/Machinegun.h"

namespace lf {

LF_REGISTER_COMPONENT(Minigun);

void Minigun::Fields(FieldVisitor& f) {
    PlayerAdditionalWeapon::Fields(f);
    f("_animator", _animator);
    f("_machinegun", _machinegun);
}

void Minigun::Awake() {
    // This override replaces the base Awake, so the visibility check runs only through this call.
    PlayerAdditionalWeapon::Awake();
    // Heard from creation on only: a minigun switched off and on again no
    // longer follows its gun.
    if (!_machinegun) return;
    _machinegun->Shooted().Subscribe(this, &Minigun::OnShooted);
    _machinegun->LostTarget.Subscribe(this, &Minigun::OnLostTarget);
}

void Minigun::OnDisable() {
    // The base drops its limb subscriptions here; skipping it would leave them in place after
    // disabling.
    PlayerAdditionalWeapon::OnDisable();
    if (!_machinegun) return;
    _machinegun->Shooted().Unsubscribe(this, &Minigun::OnShooted);
    _machinegun->LostTarget.Unsubscribe(this, &Minigun::OnLostTarget);
}

void Minigun::OnShooted() {
    if (_animator) _animator->SetBool(AnimatorWeaponController::IsShoot, true);
}

void Minigun::OnLostTarget() {
    if (_animator) _animator->SetBool(AnimatorWeaponController::IsShoot, false);
}

}  // namespace lf
