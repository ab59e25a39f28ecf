/*
 * Projects a world point through the main camera after each update, then either shows and places
 * the widget or hides it. One depth test decides both, and the camera is looked up anew on each
 * call.
 */
#include "game/ui/WidgetAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace lf {

LF_REGISTER_COMPONENT(WidgetAnchor);

void WidgetAnchor::Fields(FieldVisitor& f) {
    f("_widget", _widget);
    f("_target", _target);
    f("_offset", _offset);
    f("_maxDistance", _maxDistance, Min{0});
}

std::string WidgetAnchor::MissingReference() const {
    if (!_widget) return "field \"_widget\": not set, nothing is placed";
    if (!_target) return "field \"_target\": not set, the widget stays where it was authored";
    return {};
}

void WidgetAnchor::LateUpdate() {
    const Camera* camera = Camera::Main(GetEngine());
    if (!camera || !_widget || !_target) return;
    const Vector3 screen = camera->WorldToScreenPoint(_target->GetTransform().Position() + _offset);
    // With _maxDistance at 40, a point at depth 40 is still shown and one at 40.1 is hidden.
    const bool seen = screen.z > camera->NearClipPlane() && screen.z <= _maxDistance;
    GameObject& widget = _widget->GetGameObject();
    // SetActive is called only on a change of visibility.
    if (widget.ActiveSelf() != seen) widget.SetActive(seen);
    if (seen) _widget->SetScreenPosition({screen.x, screen.y});
}

}  // namespace lf
