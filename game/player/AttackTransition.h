#pragma once

#include "engine/core/Ref.h"
#include "game/player/Transition.h"

namespace lf {

class MoverOptions;

// Raised while an enemy or an obstacle is near; nothing lowers it but the
// clearing when its state is entered again.
class AttackTransition final : public Transition {
public:
    void Awake() override;
    void Update() override;

private:
    Ref<MoverOptions> _moverOptions;
};

}  // namespace lf
