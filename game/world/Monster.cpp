/*
 * Runs the boss through events: Fight shows the model and raises AttackStarted, and Attack and
 * StopAttack pass the moments of the attack clip on. Damage that uses up the health calls Die,
 * which starts the move to the die point and raises Disabled. The object stays active until
 * DsableMonster raises Died and switches it off.
 */
#include "game/world/Monster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace lf {

LF_REGISTER_COMPONENT(Monster);

void Monster::Fields(FieldVisitor& f) {
    f("_health", _health.AuthoredValue());
    f("_award", _award);
    f("_model", _model);
    f("_offsetY", _offsetY);
    f("_moveToDiePointTime", _moveToDiePointTime, Min{0});
    f("_moveAnimation", _moveAnimation);
    f("_targetDiePoint", _targetDiePoint);
}

std::string Monster::MissingReference() const {
    if (_health.Value() <= 0) return "field \"_health\": not set, the monster dies at the first hit";
    if (!_model) return "field \"_model\": not set, the monster is never seen";
    if (!_targetDiePoint) return "field \"_targetDiePoint\": not set, the monster dies where it stands";
    return {};
}

// Clips call these methods by the quoted names, so a name changed here must be changed in the
// clips as well, odd spelling included.
void Monster::Operations(OperationList<Monster>& ops) {
    ops("Attack", &Monster::Attack);
    ops("StopAttack", &Monster::StopAttack);
    ops("Win", &Monster::Win);
    ops("EnableModel", &Monster::EnableModel);
    ops("DsableMonster", &Monster::DsableMonster);
}

Vector3 Monster::Position() const { return GetTransform().Position() + Vector3{0, _offsetY, 0}; }

void Monster::Start() {
    _health.RecordHealth();
    DisableModel();
}

void Monster::Fight(Player&) {
    EnableModel();
    AttackStarted.Raise();
}

void Monster::Attack() { Attacked.Raise(); }

void Monster::StopAttack() { AttackStopped.Raise(); }

void Monster::Win() { Won.Raise(); }

void Monster::EnableModel() {
    if (_model) _model->SetActive(true);
}

void Monster::DisableModel() {
    if (_model) _model->SetActive(false);
}

void Monster::TakeDamage(int damage) {
    // Bullets in flight still strike the body of a dead monster: one death
    // is enough, or the fight would be won again.
    if (IsDied()) return;
    _health.TakeDamage(damage);
    if (_health.Value() <= 0) Die();
}

void Monster::Die() {
    StartRoutine(MoveToDiePoint(_moveToDiePointTime));
    DisableModel();
    Disabled.Raise();
}

// Glide reads the curve through this pointer in each frame, so the curve has to outlive the
// routine, as a member can and a local could not.
Routine Monster::MoveToDiePoint(float duration) { return Glide(_targetDiePoint, duration, &_moveAnimation); }

Routine Monster::Glide(Ref<Transform> point, float duration, const AnimationCurve* curve) {
    // Ends without a final step: the monster stays where the last frame put it.
    const Vector3 start = GetTransform().Position();
    float elapsed = 0;
    // With a duration of 0 the loop never runs, so nothing is divided by zero and nothing moves.
    // With 0.25 and frames of 0.1, t takes the values 0, 0.4 and 0.8; without a curve the move
    // then ends at 80% of the way.
    while (elapsed < duration) {
        const float t = elapsed / duration;
        const float progress = Mathf::Clamp01(curve ? curve->Evaluate(t) : t);
        // The end is read again in each frame to follow a moving point, while the start stays
        // fixed. Without a point the two are equal and the monster stays put.
        const Vector3 end = point ? point->Position() : start;
        GetTransform().SetPosition(start + (end - start) * progress);
        elapsed += GetEngine().GetTime().DeltaTime();
        co_await NextFrame();
    }
}

void Monster::DsableMonster() {
    // Listeners of Died run before the object is switched off.
    Died.Raise(*this);
    GetGameObject().SetActive(false);
}

}  // namespace lf
