#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace lf {

class GameObject;
class RectTransform;

// Keeps a widget over a point in the world (a label above a house), seen
// through the main camera. The widget hides while the point is behind the
// camera or farther than _maxDistance, so far-off labels do not crowd the screen.
class WidgetAnchor : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    // After the frame's moves, so the widget sits where the point is drawn.
    void LateUpdate() override;

private:
    Ref<RectTransform> _widget;
    Ref<GameObject> _target;
    Vector3 _offset;
    float _maxDistance = 40;
};

}  // namespace lf
