/*
 * Turns a state and its transitions on and off as one and asks the transitions, in list order,
 * where to go next.
 */
#include "game/player/State.h"

#include "game/player/Transition.h"

namespace lf {

LF_REGISTER_COMPONENT(State);

State::~State() = default;

void State::Fields(FieldVisitor& f) { f("_transitions", _transitions); }

std::string State::MissingReference() const {
    for (std::size_t i = 0; i < _transitions.size(); ++i)
        if (!_transitions[i])
            return "field \"_transitions\": entry " + std::to_string(i) +
                   " not set, the state ignores it";
    return {};
}

void State::Awake() { SetEnabled(false); }

void State::Enter() {
    // A state that already runs returns here, so what its transitions have raised stays raised.
    if (Enabled()) return;
    SetEnabled(true);
    for (const auto& t : _transitions)
        if (t) t->SetEnabled(true);
}

void State::Exit() {
    if (!Enabled()) return;
    for (const auto& t : _transitions)
        if (t) t->SetEnabled(false);
    SetEnabled(false);
}

State* State::GetNextState() const {
    // With entries 1 and 2 both raised, entry 1 decides.
    for (const auto& t : _transitions)
        if (t && t->NeedTransit()) return t->TargetState();
    return nullptr;
}

}  // namespace lf
