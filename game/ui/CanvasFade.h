#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/TweenHandle.h"

namespace lf {

class CanvasGroup;

// Fades a canvas group in or out for designer-bound lists. Input switches at
// once; only the alpha is animated, so a hidden group stops taking touches
// straight away and a shown one takes them while it fades in.
class CanvasFade : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<CanvasFade>& ops);

    // Each stops the running fade where it is and fades on from there.
    void Show();
    void Hide();

private:
    void FadeTo(float alpha);

    Ref<CanvasGroup> _canvasGroup;
    float _duration = 0;
    TweenHandle _fade;
};

}  // namespace lf
