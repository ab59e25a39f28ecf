#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace lf {

class FieldVisitor;
class GameObject;

// A widget's rectangle, laid out inside its parent's: anchors pick points of
// the parent rect (0..1 on each axis), the pivot is the point of this rect
// that sits at the anchor reference plus the anchored position, and the size
// delta is what the rect adds to the distance between its anchors. Values
// are in canvas units; the canvas's scale factor turns them into pixels.
//
// The parent rect is the parent object's rect (an object without a
// RectTransform fills its parent), the canvas for a root canvas, or the
// screen. Widgets neither rotate nor scale; the object's Transform position
// plays no part.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { _pivot = v; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

    // In canvas units, from the canvas's bottom-left corner.
    Rect CanvasRect() const;
    // In screen pixels, origin bottom-left, y up.
    Rect ScreenRect() const;
    // The pivot point in screen pixels.
    Vector2 ScreenPosition() const;
    // Moves the rect (through its anchored position) so its pivot lands on
    // the given screen point.
    void SetScreenPosition(Vector2 pixels);

    // The layout rule on its own: this rect inside `parent`.
    static Rect Layout(Rect parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 anchoredPosition, Vector2 sizeDelta);
    // The rect of any object in canvas units or pixels; one without a
    // RectTransform fills its parent.
    static Rect CanvasRectOf(const GameObject& object);
    static Rect ScreenRectOf(const GameObject& object);
    // Pixels per canvas unit for the object: its root canvas's scale
    // factor, 1 outside any canvas.
    static float ScaleOf(const GameObject& object);

    void Fields(FieldVisitor& f) override;

private:
    // Where the pivot sits when the anchored position is zero.
    Vector2 AnchorReference(Rect parent) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
};

}  // namespace lf
