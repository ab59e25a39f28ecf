/*
 * Holds the running fades and advances them once per OnAnimate call. The list and the caller's
 * handle share one FadeState, so stopping through the handle is seen here as a cleared playing
 * flag.
 */
#include "engine/ui/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FadeState.h"

namespace lf {

namespace {
constexpr float END_TOLERANCE = 1e-5f;
}  // namespace

std::shared_ptr<FadeState> Tweens::StartFade(CanvasGroup& group, float to, float duration) {
    auto fade = std::make_shared<FadeState>();
    fade->group = &group;
    fade->from = group.Alpha();
    fade->to = Mathf::Clamp01(to);
    fade->duration = duration;
    fade->startFrame = _engine.GetTime().FrameCount();
    if (duration <= 0) {
        // An immediate fade never enters the list; the caller gets a state that has already
        // finished.
        group.SetAlpha(fade->to);
        fade->playing = false;
        return fade;
    }
    _fades.push_back(fade);
    return fade;
}

void Tweens::OnAnimate() {
    const float dt = _engine.GetTime().DeltaTime();
    const std::int64_t frame = _engine.GetTime().FrameCount();
    for (const auto& fade : _fades) {
        // Skipping the starting frame keeps a fade from being charged for time that passed before
        // it began.
        if (!fade->playing || fade->startFrame == frame) continue;
        CanvasGroup* group = fade->group.Get();
        if (!group) {
            fade->playing = false;
            continue;
        }
        fade->elapsed += dt;
        // Frame times summed in floats fall a hair short of round durations.
        const bool done = fade->elapsed + END_TOLERANCE >= fade->duration;
        const float t = done ? 1.0f : fade->elapsed / fade->duration;
        // Fading from 1 to 0 over 0.5 seconds, 0.125 elapsed gives t = 0.25 and alpha 0.75.
        group->SetAlpha(Mathf::LerpUnclamped(fade->from, fade->to, t));
        if (done) fade->playing = false;
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate its
    // iterators.
    std::erase_if(_fades, [](const auto& f) { return !f->playing; });
}

}  // namespace lf
