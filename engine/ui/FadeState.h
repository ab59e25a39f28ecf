#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace lf {

class CanvasGroup;

// One alpha fade, shared by the Tweens service and the handles to it.
struct FadeState {
    Ref<CanvasGroup> group;
    float from = 0;
    float to = 0;
    float duration = 0;
    float elapsed = 0;
    // A fade started during a frame advances from the next one: that
    // frame's time passed before it was asked for.
    std::int64_t startFrame = 0;
    bool playing = true;
};

}  // namespace lf
