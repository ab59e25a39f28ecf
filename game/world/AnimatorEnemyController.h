#pragma once

#include "engine/core/Component.h"

namespace lf {

// The names of a unit's animation parameters; the component itself is empty.
class AnimatorEnemyController : public Component {
public:
    class States {
    public:
        static constexpr const char* Shoot = "Shoot";
        static constexpr const char* Idle = "Idle";
    };
};

}  // namespace lf
