/*
 * Caches the legs last announced by the robot's LegChanged event and answers the movers' questions
 * from them. Each frame it also asks the stop detector, with those legs' stop distance, whether an
 * enemy or an obstacle is near, and keeps both answers for the getters.
 */
#include "game/player/MoverOptions.h"

#include "engine/core/GameObject.h"
#include "game/garage/Leg.h"
#include "game/player/Player.h"
#include "game/player/StopDetector.h"

namespace lf {

LF_REGISTER_COMPONENT(MoverOptions);

void MoverOptions::Fields(FieldVisitor& f) {
    f("_model", _model);
    f("_stopDetector", _stopDetector);
}

std::string MoverOptions::MissingReference() const {
    if (!_model) return "field \"_model\": not set, the robot does not lean into turns";
    if (!_stopDetector) return "field \"_stopDetector\": not set, nothing stops the robot";
    return {};
}

void MoverOptions::Awake() { _player = GetComponent<Player>(); }

void MoverOptions::OnEnable() {
    if (_player) _player->LegChanged.Subscribe(this, &MoverOptions::OnLegChanged);
}

void MoverOptions::OnDisable() {
    if (_player) _player->LegChanged.Unsubscribe(this, &MoverOptions::OnLegChanged);
}

void MoverOptions::OnLegChanged(Leg& leg) { _currentLeg = leg; }

void MoverOptions::Update() {
    // Until legs are fitted there is no stop distance to test with, so both flags keep their last
    // value, false at first.
    if (!_currentLeg || !_stopDetector) return;
    _isNearEnemy = _stopDetector->IsNearEnemy(_currentLeg->StopDistance());
    _isNearObstacle = _stopDetector->IsNearObstacle(_currentLeg->StopDistance());
}

Leg* MoverOptions::CurrentLeg() const { return _currentLeg.Get(); }

// These getters dereference the legs without a check, so CurrentLeg must be tested for null first,
// as PlayerMover::Move does.
float MoverOptions::MoveSpeed() const { return _currentLeg->MoveSpeed(); }
float MoverOptions::StopDistance() const { return _currentLeg->StopDistance(); }
float MoverOptions::AttackDistance() const { return _currentLeg->AttackDistance(); }
float MoverOptions::BorderOffset() const { return _currentLeg->BorderOffset(); }
float MoverOptions::RotationSpeed() const { return _currentLeg->RotationSpeed(); }
float MoverOptions::LookSpeed() const { return _currentLeg->LookSpeed(); }

Quaternion MoverOptions::ModelRotation() const {
    // Without a model the object's own rotation stands in, so callers still get a usable starting
    // point.
    return _model ? _model->Rotation() : GetTransform().Rotation();
}

void MoverOptions::RotateModel(Quaternion lookAtTarget) {
    if (_model) _model->SetRotation(lookAtTarget);
}

}  // namespace lf
