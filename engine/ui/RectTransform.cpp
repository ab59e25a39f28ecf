/*
 * Turns anchors, pivot and offsets into rectangles by recursion up the object tree: CanvasRectOf
 * asks ParentRect for the surrounding rect, which calls CanvasRectOf on the parent, until a root
 * canvas or an object without a parent ends the climb. Layout works in canvas units throughout,
 * and pixels appear only where a result is multiplied, or a screen input divided, by the scale.
 * Nothing is cached here, so a changed field takes effect at the next query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace lf {

LF_REGISTER_COMPONENT(RectTransform);

namespace {

Rect Scaled(Rect r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// The rect an object's children lay out in, in canvas units.
Rect ParentRect(const GameObject& object) {
    if (const Transform* parent = object.GetTransform().Parent())
        return RectTransform::CanvasRectOf(parent->GetGameObject());
    // Dividing pixels by pixels per unit puts the screen in the units of the object's own fields:
    // at scale 2, 1920 pixels become 960 units.
    const float s = RectTransform::ScaleOf(object);
    return Scaled(object.GetEngine().Get<Screen>().PixelRect(), 1.0f / s);
}

}  // namespace

Rect RectTransform::Layout(Rect parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 lo = parent.Min() + Vector2::Scale(anchorMin, parent.Size());
    const Vector2 hi = parent.Min() + Vector2::Scale(anchorMax, parent.Size());
    // With equal anchors the size is just sizeDelta. In a 200 by 100 parent at the origin, anchors
    // (0,0) and (1,1) with sizeDelta (-20,-20) give 180 by 80; a centred pivot then sits at
    // (100,50), so the corner is (10,10).
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector2 pivotAt = lo + Vector2::Scale(hi - lo, pivot) + anchoredPosition;
    const Vector2 min = pivotAt - Vector2::Scale(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

float RectTransform::ScaleOf(const GameObject& object) {
    const Canvas* root = Canvas::RootOf(object);
    return root ? root->ScaleFactor() : 1.0f;
}

Rect RectTransform::CanvasRectOf(const GameObject& object) {
    // A root canvas covers the screen whatever its own rect says.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot())
        return canvas->UnitRect();
    const Rect parent = ParentRect(object);
    if (const RectTransform* rt = object.GetComponent<RectTransform>())
        return Layout(parent, rt->_anchorMin, rt->_anchorMax, rt->_pivot, rt->_anchoredPosition,
                      rt->_sizeDelta);
    return parent;
}

Rect RectTransform::ScreenRectOf(const GameObject& object) {
    return Scaled(CanvasRectOf(object), ScaleOf(object));
}

Rect RectTransform::CanvasRect() const { return CanvasRectOf(GetGameObject()); }

Rect RectTransform::ScreenRect() const { return ScreenRectOf(GetGameObject()); }

// Repeats the first half of Layout and must stay in step with it, or SetScreenPosition would miss
// its target.
Vector2 RectTransform::AnchorReference(Rect parent) const {
    const Vector2 lo = parent.Min() + Vector2::Scale(_anchorMin, parent.Size());
    const Vector2 hi = parent.Min() + Vector2::Scale(_anchorMax, parent.Size());
    return lo + Vector2::Scale(hi - lo, _pivot);
}

Vector2 RectTransform::ScreenPosition() const {
    const Rect r = ScreenRect();
    return r.Min() + Vector2::Scale(r.Size(), _pivot);
}

void RectTransform::SetScreenPosition(Vector2 pixels) {
    const float s = ScaleOf(GetGameObject());
    // Solves Layout for the anchored position, leaving size and anchors alone: pixel 300 at scale
    // 2 with a reference of 100 stores 50.
    _anchoredPosition = pixels / s - AnchorReference(ParentRect(GetGameObject()));
}

void RectTransform::Fields(FieldVisitor& f) {
    f("anchorMin", _anchorMin);
    f("anchorMax", _anchorMax);
    f("pivot", _pivot);
    f("anchoredPosition", _anchoredPosition);
    f("sizeDelta", _sizeDelta);
}

}  // namespace lf
