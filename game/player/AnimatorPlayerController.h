#pragma once

namespace lf {

// The robot's animation parameter names, all triggers.
class AnimatorPlayerController {
public:
    struct States {
        static constexpr const char* Move = "Move";
        static constexpr const char* ShotRocket = "ShotRocket";
        // In the controller; no code sets it.
        static constexpr const char* Stop = "Stop";
        static constexpr const char* ArmAttack = "ArmAttack";
        static constexpr const char* LegAttack = "LegAttack";
        static constexpr const char* Stand = "Stand";
        static constexpr const char* Win = "Win";
        // Set by the robot's Fell: the fall pose until the robot is gone.
        static constexpr const char* Fall = "Fall";
    };
};

}  // namespace lf
