/*
 * Starts a routine at each Reloaded event that raises an image's fill from 0 by elapsed time over
 * the reload's length.
 */
#include "game/weapons/ReloadingView.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/weapons/RocketLauncher.h"

namespace lf {

LF_REGISTER_COMPONENT(ReloadingView);

void ReloadingView::Fields(FieldVisitor& f) {
    f("_rocketLauncher", _rocketLauncher);
    f("_reloadingImage", _reloadingImage);
}

std::string ReloadingView::MissingReference() const {
    if (!_rocketLauncher) return "field \"_rocketLauncher\": not set, the reload is not shown";
    if (!_reloadingImage) return "field \"_reloadingImage\": not set, the reload is not shown";
    return {};
}

void ReloadingView::OnEnable() {
    if (_rocketLauncher) _rocketLauncher->Reloaded.Subscribe(this, &ReloadingView::OnReloaded);
}

void ReloadingView::OnDisable() {
    if (_rocketLauncher) _rocketLauncher->Reloaded.Unsubscribe(this, &ReloadingView::OnReloaded);
}

void ReloadingView::OnReloaded(float duration) {
    // Fill writes to the image once before its own check, so it must not start without one.
    if (_reloadingImage) StartRoutine(Fill(duration));
}

Routine ReloadingView::Fill(float duration) {
    float progress = 0;
    _reloadingImage->SetFillAmount(0);
    // A duration of 0 skips the loop, which avoids dividing by zero and leaves the image at 0.
    while (progress < duration) {
        progress += GetEngine().GetTime().DeltaTime();
        // With a duration of 4 and a frame of 0.5 the first value is 0.125. The last one can pass
        // 1. The image is tested again on each pass because it may be gone after a wait.
        if (_reloadingImage) _reloadingImage->SetFillAmount(progress / duration);
        co_await NextFrame();
    }
}

}  // namespace lf
