/*
 * Translates the monster's events into animator parameters. Awake finds the monster and the
 * animator on the same object, OnEnable and OnDisable add and remove the same three handlers, and
 * the handlers set triggers or the attack flag. The clips those parameters start call back into
 * the monster, so the animator also moves the fight along.
 */
#include "game/world/MonsterAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/world/Ahriman.h"
#include "game/world/AnimatorMonsterController.h"
#include "game/world/Monster.h"

namespace lf {

LF_REGISTER_COMPONENT(MonsterAnimations);

// Looks the components up itself, so the answer does not depend on Awake having run. The animator
// is tested before its controller is read.
std::string MonsterAnimations::MissingReference() const {
    if (!GetComponent<Monster>()) return "no Monster on this object, nothing is animated";
    const Animator* animator = GetComponent<Animator>();
    if (!animator) return "no Animator on this object, the monster neither attacks nor leaves";
    if (!animator->Controller())
        return "Animator field \"controller\": not set, the monster neither attacks nor leaves";
    return {};
}

void MonsterAnimations::Awake() {
    _monster = GetComponent<Monster>();
    _animator = GetComponent<Animator>();
}

void MonsterAnimations::OnEnable() {
    if (!_monster) return;
    _monster->Disabled.Subscribe(this, &MonsterAnimations::OnDisabled);
    _monster->Won.Subscribe(this, &MonsterAnimations::OnWon);
    _monster->AttackStarted.Subscribe(this, &MonsterAnimations::OnAttackStarted);
}

void MonsterAnimations::OnDisable() {
    if (!_monster) return;
    _monster->Disabled.Unsubscribe(this, &MonsterAnimations::OnDisabled);
    _monster->Won.Unsubscribe(this, &MonsterAnimations::OnWon);
    _monster->AttackStarted.Unsubscribe(this, &MonsterAnimations::OnAttackStarted);
}

void MonsterAnimations::OnDisabled() {
    // Monster::Die leads here. The monster leaves when the death clip calls DsableMonster, so
    // without this trigger it would stay in the scene.
    if (_animator) _animator->SetTrigger(AnimatorMonsterController::States::Death);
}

void MonsterAnimations::OnWon() {
    if (!_animator) return;
    // The flag keeps its value until it is changed, unlike a trigger, so the attack has to be
    // switched off explicitly before the win.
    _animator->SetBool(AnimatorMonsterController::States::IsAttack, false);
    _animator->SetTrigger(AnimatorMonsterController::States::Win);
}

void MonsterAnimations::OnAttackStarted() {
    // The flying monster's animation has no attack loop.
    if (!_animator || dynamic_cast<Ahriman*>(_monster.Get())) return;
    _animator->SetBool(AnimatorMonsterController::States::IsAttack, true);
}

}  // namespace lf
