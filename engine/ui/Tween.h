#pragma once

#include "engine/ui/TweenHandle.h"

namespace lf {

class CanvasGroup;

// Starts fades. A fade runs linearly from the group's alpha when it starts
// to the target over `duration` seconds of scaled game time; one started
// during a frame advances from the next frame on. A duration of 0 or less
// sets the alpha at once.
// Stopping one and starting another continues from wherever it stopped.
class Tween {
public:
    static TweenHandle Fade(CanvasGroup& group, float to, float duration);
};

}  // namespace lf
