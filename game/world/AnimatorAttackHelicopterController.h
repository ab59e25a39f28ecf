#pragma once

#include "engine/core/Component.h"

namespace lf {

// The helicopter's own animation parameter, which no code sets; the
// component itself is empty.
class AnimatorAttackHelicopterController : public Component {
public:
    class States {
    public:
        static constexpr const char* IsSideway = "IsSideway";
    };
};

}  // namespace lf
