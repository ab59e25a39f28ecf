/*
 * Limits how often a blow is announced: Update adds frame time to a timer, Attack raises the event
 * and restarts the timer once the cooldown is reached, and Reload fills it at once.
 */
#include "game/weapons/Attacker.h"

#include "engine/core/Engine.h"

namespace lf {

LF_REGISTER_COMPONENT(Attacker);

void Attacker::Fields(FieldVisitor& f) {
    f("_defaulttAnimatorSpeed", _defaulttAnimatorSpeed, Min{0});
    f("_fightAnimatorSpeed", _fightAnimatorSpeed, Min{0});
    f("_cooldownTime", _cooldownTime, Min{0});
}

void Attacker::Operations(OperationList<Attacker>& ops) { ops("Reload", &Attacker::Reload); }

void Attacker::Update() { _attackTimer += GetEngine().GetTime().DeltaTime(); }

void Attacker::Attack(bool isFight) {
    // With a cooldown of 0.8, a call at 0.79 is refused.
    if (_attackTimer < _cooldownTime) return;
    Attacked.Raise(isFight ? _fightAnimatorSpeed : _defaulttAnimatorSpeed);
    _attackTimer = 0;
}

void Attacker::Reload() { _attackTimer = _cooldownTime; }

}  // namespace lf
