#pragma once

namespace lf {

// The monster's animation parameter names.
class AnimatorMonsterController {
public:
    struct States {
        static constexpr const char* Win = "Win";
        static constexpr const char* Death = "Death";
        static constexpr const char* IsAttack = "IsAttack";
        // In the controller; no code sets it.
        static constexpr const char* Attack = "Attack";
    };
};

}  // namespace lf
