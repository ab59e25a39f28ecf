/*
 * Finds the widget under a pointer and turns presses and releases into button clicks. Root
 * canvases are sorted and flattened into one draw list, and a raycast searches that list from its
 * end. Between frames the only pointer state kept is the armed button of each pointer; hits are
 * worked out afresh from the current tree. Canvases and buttons are held through Ref and checked
 * before use, since either may be gone by then.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace lf {

void EventSystem::AddCanvas(Canvas& canvas) {
    // A repeated sign-in keeps the canvas's place in the list, which decides the order among equal
    // sorting orders.
    for (const auto& c : _canvases)
        if (c == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas no longer exists are swept out on the same pass.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

std::vector<Canvas*> EventSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& c : _canvases)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRoot())
            roots.push_back(canvas);
    // The sort must be stable so that canvases with equal sorting orders stay in list order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    return roots;
}

std::vector<Graphic*> EventSystem::DrawList() const {
    std::vector<Graphic*> out;
    for (const Canvas* canvas : RootCanvases()) canvas->CollectGraphics(out);
    return out;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) const {
    const std::vector<Graphic*> graphics = DrawList();
    // Later entries are drawn on top, so the search runs backwards and the first hit is the
    // topmost.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->CatchesRays() && (*it)->ScreenRect().Contains(screenPoint)) return *it;
    return nullptr;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) const {
    const Graphic* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    // Lets a press on a label inside a button reach that button. Disabled buttons are passed over,
    // but one that is merely not interactable is still returned, so the press does not go on to a
    // button above it.
    for (const Transform* t = &hit->GetTransform(); t; t = t->Parent())
        for (Button* b : t->GetGameObject().GetComponents<Button>())
            if (b->IsActiveAndEnabled()) return b;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Input& input = _engine.Get<Input>();
    if (pointerId == MOUSE_POINTER) return Raycast(input.PointerPosition()) != nullptr;
    const Touch* touch = input.FindTouch(pointerId);
    return touch && Raycast(touch->position) != nullptr;
}

bool EventSystem::IsPressed(const Button& button) const {
    for (const auto& [id, b] : _pressed)
        if (b == &button) return true;
    return false;
}

void EventSystem::Press(int pointerId, Vector2 point) {
    Button* button = ButtonAt(point);
    if (button && button->IsClickable())
        _pressed[pointerId] = button;
    else
        _pressed.erase(pointerId);
}

void EventSystem::Release(int pointerId, Vector2 point, std::vector<Ref<Button>>& clicks) {
    auto it = _pressed.find(pointerId);
    if (it == _pressed.end()) return;
    Button* armed = it->second.Get();
    // Disarmed before the tests, so the pointer lets go of the button even when the release makes
    // no click.
    _pressed.erase(it);
    if (!armed || armed != ButtonAt(point) || !armed->IsClickable()) return;
    if (std::find(clicks.begin(), clicks.end(), armed) == clicks.end()) clicks.emplace_back(armed);
}

void EventSystem::OnFrameBegin() {
    Input& input = _engine.Get<Input>();
    // Holds Refs because a click may destroy a button that is still waiting in the list.
    std::vector<Ref<Button>> clicks;
    // A press and a release before the same frame make a click as well.
    if (input.GetMouseButtonDown(0)) Press(MOUSE_POINTER, input.PointerPosition());
    if (input.GetMouseButtonUp(0)) Release(MOUSE_POINTER, input.PointerPosition(), clicks);
    for (const Touch& t : input.Touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Release(t.fingerId, t.position, clicks);
                break;
            case TouchPhase::Canceled:
                _pressed.erase(t.fingerId);
                break;
            // Moving never disarms: a finger may slide off the button and back, as only the place
            // of the release counts.
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
    // Routed first, clicked after: every pointer sees the widgets as they
    // were when the frame began. An earlier click may disable a later button.
    for (const Ref<Button>& b : clicks)
        if (b && b->IsClickable()) b->Click();
}

}  // namespace lf
