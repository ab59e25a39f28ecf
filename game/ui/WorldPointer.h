#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

// Keeps a widget, anchored at its canvas's bottom-left corner, over an
// object of the world as the camera sees it. Before a target is given, and
// once it is gone, the widget stays where it is.
class WorldPointer : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<WorldPointer>& ops);

    // After the camera has moved this frame.
    void LateUpdate() override;

    void SetTarget(GameObject& tagret);
    // For designer-bound lists, which pass texts, not objects: the scene
    // object of that name or path.
    void SetTarget(const std::string& tagret);

    const GameObject* Target() const;
    bool IsStart() const { return _isStart; }

    ~WorldPointer() override = 0;

protected:
    // The pointer widget's field name differs between the pointers.
    explicit WorldPointer(const char* pointerField) : _pointerField(pointerField) {}

private:
    const char* _pointerField;
    Ref<Camera> _camera;
    Ref<RectTransform> _pointer;
    Ref<Canvas> _copyOfMainCanvas;
    Ref<GameObject> _tagret;
    bool _isStart = false;
};

}  // namespace lf
