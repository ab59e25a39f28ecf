/*
 * Ties a transition's flag and its listening to the enabled state: enabling resets and subscribes,
 * disabling unsubscribes.
 */
#include "game/player/Transition.h"

#include "game/player/State.h"

namespace lf {

LF_REGISTER_COMPONENT(Transition);

Transition::~Transition() = default;

void Transition::Fields(FieldVisitor& f) { f("_targetState", _targetState); }

std::string Transition::MissingReference() const {
    return _targetState ? "" : "field \"_targetState\": not set, the transition leads nowhere";
}

State* Transition::TargetState() const { return _targetState.Get(); }

void Transition::Awake() { SetEnabled(false); }

void Transition::OnEnable() {
    // Cleared before Subscribe, so a Subscribe that raises the flag at once is not undone.
    _needTransit = false;
    Subscribe();
}

void Transition::OnDisable() { Unsubscribe(); }

}  // namespace lf
