/*
 * Drives a CanvasGroup's alpha to 1 or 0 through a single tween handle, shared by Show and Hide so
 * that the later call wins.
 */
#include "game/ui/CanvasFade.h"

#include "engine/reflection/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tween.h"

namespace lf {

LF_REGISTER_COMPONENT(CanvasFade);

void CanvasFade::Fields(FieldVisitor& f) {
    f("_canvasGroup", _canvasGroup);
    f("_duration", _duration);
}

void CanvasFade::Operations(OperationList<CanvasFade>& ops) {
    ops("Show", &CanvasFade::Show);
    ops("Hide", &CanvasFade::Hide);
}

void CanvasFade::Show() {
    if (!_canvasGroup) return;
    _canvasGroup->SetInteractable(true);
    _canvasGroup->SetBlocksRaycasts(true);
    FadeTo(1);
}

void CanvasFade::Hide() {
    if (!_canvasGroup) return;
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);
    FadeTo(0);
}

void CanvasFade::FadeTo(float alpha) {
    // Without this, a Hide during a Show would leave two tweens writing one alpha, one towards 1
    // and one towards 0.
    _fade.Stop();
    _fade = Tween::Fade(*_canvasGroup, alpha, _duration);
}

}  // namespace lf
