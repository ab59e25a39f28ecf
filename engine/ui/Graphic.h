#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasGroup.h"

namespace lf {

class FieldVisitor;
template <class C>
class OperationList;

// What a renderer draws for a graphic, without a cast per widget.
enum class GraphicKind { Image, Text, Button, Slider };

// A widget that is drawn: a colour, a rect and whether it catches pointer
// rays. The engine keeps the model; the app draws it.
class Graphic : public Behaviour {
public:
    virtual GraphicKind Kind() const = 0;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // In screen pixels, origin bottom-left.
    Rect ScreenRect() const;
    // The canvas groups above it, combined.
    GroupState Groups() const;
    // The colour's alpha times the groups' alpha: what the renderer uses.
    float EffectiveAlpha() const;
    // Active, enabled, a ray target and no group lets rays pass. Alpha plays
    // no part: an invisible panel still catches the pointer.
    bool CatchesRays() const;

    static void Operations(OperationList<Graphic>& ops);

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
    // The fields every graphic shares; subclasses call it first.
    void GraphicFields(FieldVisitor& f);

private:
    Color _color = Color::White();
    bool _raycastTarget;
};

}  // namespace lf
