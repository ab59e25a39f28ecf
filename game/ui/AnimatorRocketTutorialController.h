#pragma once

namespace lf {

// The rocket lesson's hint animation parameters, both triggers.
class AnimatorRocketTutorialController {
public:
    static constexpr const char* StartTutorial = "StartTutorial";
    static constexpr const char* EndTutorial = "EndTutorial";
};

}  // namespace lf
