/*
 * Deactivates the model object from Start rather than on every entry to the state, and holds no
 * code to bring it back.
 */
#include "game/player/PlayerDestroyer.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerDestroyer);

void PlayerDestroyer::Fields(FieldVisitor& f) {
    State::Fields(f);
    f("_model", _model);
}

std::string PlayerDestroyer::MissingReference() const {
    if (!_model) return "field \"_model\": not set, the robot does not vanish";
    return State::MissingReference();
}

void PlayerDestroyer::Start() {
    if (_model) _model->SetActive(false);
}

}  // namespace lf
