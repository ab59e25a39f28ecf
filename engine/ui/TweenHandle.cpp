#include "engine/ui/TweenHandle.h"

#include "engine/ui/FadeState.h"

namespace lf {

// Only clears a flag; Tweens drops the fade on its next pass.
void TweenHandle::Stop() {
    if (_state) _state->playing = false;
}

bool TweenHandle::IsPlaying() const { return _state && _state->playing; }

}  // namespace lf
