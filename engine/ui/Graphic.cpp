/*
 * Answers where a graphic is on screen, how opaque it is and whether it stops the pointer, by
 * querying the RectTransform and the canvas groups each time.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace lf {

LF_REGISTER_COMPONENT(Graphic);

Rect Graphic::ScreenRect() const { return RectTransform::ScreenRectOf(GetGameObject()); }

GroupState Graphic::Groups() const { return CanvasGroup::Combined(GetGameObject()); }

// A colour alpha of 0.8 under groups that combine to 0.5 gives 0.4.
float Graphic::EffectiveAlpha() const { return _color.a * Groups().alpha; }

bool Graphic::CatchesRays() const {
    // The group lookup walks up the ancestors, so it comes last and is skipped when a cheaper test
    // fails.
    return _raycastTarget && IsActiveAndEnabled() && Groups().blocksRaycasts;
}

void Graphic::GraphicFields(FieldVisitor& f) {
    f("color", _color);
    f("raycastTarget", _raycastTarget);
}

void Graphic::Operations(OperationList<Graphic>& ops) {
    ops("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

}  // namespace lf
