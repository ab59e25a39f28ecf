#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/State.h"

namespace lf {

// Vanishing: the first time this state runs, the robot's model disappears.
class PlayerDestroyer final : public State {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Start() override;

private:
    Ref<GameObject> _model;
};

}  // namespace lf
