/*
 * Translates gameplay events into animator triggers, playback speed and the enabled switch.
 * Subscriptions last only while the component is enabled and are taken and dropped in matching
 * pairs, and the handlers tolerate a missing animator. A blow is the one case with an aftermath:
 * OnAttacked sets the playback speed, and EndAttack must later put it back to 1, or whatever plays
 * next keeps the blow's speed.
 */
#include "game/player/PlayerAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/garage/RobotBuilder.h"
#include "game/player/AnimatorPlayerController.h"
#include "game/player/Player.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/Weapon.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerAnimations);

using States = AnimatorPlayerController::States;

void PlayerAnimations::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_attacker", _attacker);
    f("_rocketLauncher", _rocketLauncher);
    f("_robotBuilder", _robotBuilder);
}

void PlayerAnimations::Operations(OperationList<PlayerAnimations>& ops) {
    // Clips find the method by this string, so changing it here without changing them leaves the
    // blow's speed in force.
    ops("EndAttack", &PlayerAnimations::EndAttack);
}

// The launcher is left out on purpose: a robot without one never plays the shot.
std::string PlayerAnimations::MissingReference() const {
    // Only the first gap found is reported, beginning with the animator, without which the others
    // make no difference.
    const Animator* animator = GetComponent<Animator>();
    if (!animator) return "no Animator on this object, the robot is not animated";
    if (!animator->Controller())
        return "Animator field \"controller\": not set, the robot is not animated";
    if (!_player) return "field \"_player\": not set, the robot neither walks nor stands";
    if (!_attacker) return "field \"_attacker\": not set, the robot plays no blows";
    if (!_robotBuilder) return "field \"_robotBuilder\": not set, every blow is a leg blow";
    return {};
}

void PlayerAnimations::Awake() { _animator = GetComponent<Animator>(); }

void PlayerAnimations::OnEnable() {
    if (_player) {
        _player->Moved.Subscribe(this, &PlayerAnimations::OnMoved);
        _player->Won.Subscribe(this, &PlayerAnimations::OnWon);
        _player->Standed.Subscribe(this, &PlayerAnimations::OnStanded);
        _player->AnimatorStopped.Subscribe(this, &PlayerAnimations::OnAnimatorStopped);
        _player->AnimatorStarted.Subscribe(this, &PlayerAnimations::OnAnimatorStarted);
        _player->Fell.Subscribe(this, &PlayerAnimations::OnFell);
    }
    if (_attacker) _attacker->Attacked.Subscribe(this, &PlayerAnimations::OnAttacked);
    if (_rocketLauncher) _rocketLauncher->Shooted().Subscribe(this, &PlayerAnimations::OnShooted);
}

void PlayerAnimations::OnDisable() {
    if (_player) {
        _player->Moved.Unsubscribe(this, &PlayerAnimations::OnMoved);
        _player->Won.Unsubscribe(this, &PlayerAnimations::OnWon);
        _player->Standed.Unsubscribe(this, &PlayerAnimations::OnStanded);
        _player->AnimatorStopped.Unsubscribe(this, &PlayerAnimations::OnAnimatorStopped);
        _player->AnimatorStarted.Unsubscribe(this, &PlayerAnimations::OnAnimatorStarted);
        _player->Fell.Unsubscribe(this, &PlayerAnimations::OnFell);
    }
    if (_attacker) _attacker->Attacked.Unsubscribe(this, &PlayerAnimations::OnAttacked);
    if (_rocketLauncher) _rocketLauncher->Shooted().Unsubscribe(this, &PlayerAnimations::OnShooted);
}

void PlayerAnimations::EndAttack() {
    if (_animator) _animator->SetSpeed(1);
}

void PlayerAnimations::OnMoved() {
    if (_animator) _animator->SetTrigger(States::Move);
}

void PlayerAnimations::OnWon() {
    if (_animator) _animator->SetTrigger(States::Win);
}

void PlayerAnimations::OnStanded() {
    if (!_animator) return;
    // Drops blow triggers that are still waiting, so that a blow requested just before the robot
    // stands does not play afterwards.
    _animator->ResetTrigger(States::LegAttack);
    _animator->ResetTrigger(States::ArmAttack);
    _animator->SetTrigger(States::Stand);
}

void PlayerAnimations::OnAnimatorStopped() {
    // Freezes by disabling the component and leaves the playback speed untouched, since that
    // belongs to the blow handling.
    if (_animator) _animator->SetEnabled(false);
}

void PlayerAnimations::OnAnimatorStarted() {
    if (_animator) _animator->SetEnabled(true);
}

void PlayerAnimations::OnFell() {
    if (_animator) _animator->SetTrigger(States::Fall);
}

void PlayerAnimations::OnShooted() {
    if (_animator) _animator->SetTrigger(States::ShotRocket);
}

void PlayerAnimations::OnAttacked(float speed) {
    if (!_animator) return;
    // Applies to the whole animator, not just the blow, and is set before the trigger so the clip
    // starts at this speed.
    _animator->SetSpeed(speed);
    if (_robotBuilder && _robotBuilder->IsArmSelected()) {
        // A robot with an arm selected mixes its blows: a draw of 0 picks the arm, any other
        // result the leg. Without a selected arm, or without a builder, no draw is made and the
        // leg is used.
        _randomAttack = GetEngine().GetRandom().Range(0, 2);
        _animator->SetTrigger(_randomAttack == 0 ? States::ArmAttack : States::LegAttack);
        return;
    }
    _animator->SetTrigger(States::LegAttack);
}

}  // namespace lf
