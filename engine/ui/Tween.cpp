/*
 * Forwards to the engine's Tweens service and wraps the shared fade state in a handle.
 */
#include "engine/ui/Tween.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tweens.h"

namespace lf {

TweenHandle Tween::Fade(CanvasGroup& group, float to, float duration) {
    return TweenHandle(group.GetEngine().Get<Tweens>().StartFade(group, to, duration));
}

}  // namespace lf
