#pragma once

#include <map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace lf {

class Button;
class Canvas;
class Engine;
class Graphic;

// Pointer routing for the widget trees of the live canvases: which widget
// is under a point, whether the pointer is over one, and clicks. Each frame
// start it reads Input: a press arms the clickable button under the
// pointer (or touch), the release clicks it if it is still the clickable
// button under it; a press that ends on another button clicks neither.
// A button clicks at most once a frame, so a mouse that the app also feeds
// as a touch clicks once. Canvases sign themselves in when enabled, which
// also creates the service.
class EventSystem final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::PointerRouting;
    // The pointer id of the mouse; touches use their finger ids.
    static constexpr int MOUSE_POINTER = -1;

    explicit EventSystem(Engine& engine) : _engine(engine) {}

    // Is the mouse pointer over a widget that catches rays?
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(MOUSE_POINTER); }
    // The same for a pointer id: MOUSE_POINTER or a touch's finger id (false
    // when that finger is not down).
    bool IsPointerOverGameObject(int pointerId) const;

    // The topmost graphic under a screen point that catches rays, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    // The button a press at the point would go to: the nearest enabled
    // button on the hit graphic's object or above it, or null.
    Button* ButtonAt(Vector2 screenPoint) const;

    // Every graphic to draw, bottom first: root canvases by sorting order
    // (ties in creation order), each in hierarchy order.
    std::vector<Graphic*> DrawList() const;
    std::vector<Canvas*> RootCanvases() const;

    bool IsPressed(const Button& button) const;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void OnFrameBegin() override;

private:
    void Press(int pointerId, Vector2 point);
    // Adds the button the release clicks, if any, to `clicks` (once).
    void Release(int pointerId, Vector2 point, std::vector<Ref<Button>>& clicks);

    Engine& _engine;
    std::vector<Ref<Canvas>> _canvases;
    // The armed button of each pointer that is down.
    std::map<int, Ref<Button>> _pressed;
};

}  // namespace lf
