/*
 * Turns two events of an enemy into animator triggers: a shot sets Shoot, a lost target sets Idle.
 * Awake looks the animator up once and both handlers reuse it. The subscriptions are held only
 * while the component is enabled, and an event that arrives without an animator is dropped.
 */
#include "game/world/EnemyAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/world/AnimatorEnemyController.h"
#include "game/world/Enemy.h"

namespace lf {

LF_REGISTER_COMPONENT(EnemyAnimation);

void EnemyAnimation::Fields(FieldVisitor& f) { f("_enemy", _enemy); }

std::string EnemyAnimation::MissingReference() const {
    if (!_enemy) return "field \"_enemy\": not set, the unit's animations do not play";
    if (!GetComponent<Animator>())
        return "field \"_animator\": no Animator on this object, the unit's animations do not play";
    return {};
}

void EnemyAnimation::Awake() { _animator = GetComponent<Animator>(); }

// Each Subscribe here needs its twin in OnDisable, with the same method, or a handler stays
// attached after disabling.
void EnemyAnimation::OnEnable() {
    if (!_enemy) return;
    _enemy->Shooted.Subscribe(this, &EnemyAnimation::OnShooted);
    _enemy->TargetLost.Subscribe(this, &EnemyAnimation::OnTargetLost);
}

void EnemyAnimation::OnDisable() {
    if (!_enemy) return;
    _enemy->Shooted.Unsubscribe(this, &EnemyAnimation::OnShooted);
    _enemy->TargetLost.Unsubscribe(this, &EnemyAnimation::OnTargetLost);
}

void EnemyAnimation::OnShooted() {
    if (_animator) _animator->SetTrigger(AnimatorEnemyController::States::Shoot);
}

void EnemyAnimation::OnTargetLost() {
    if (_animator) _animator->SetTrigger(AnimatorEnemyController::States::Idle);
}

}  // namespace lf
