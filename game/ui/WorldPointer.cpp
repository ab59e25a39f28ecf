/*
 * Projects the target's position through the camera, converts it from pixels to canvas units and
 * puts the pointer widget there. Setting a target by object also raises the start flag that
 * LateUpdate waits for; setting it by name looks the object up and hands over to that overload.
 */
#include "game/ui/WorldPointer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lf {

LF_REGISTER_COMPONENT(WorldPointer);

// A pure virtual destructor still needs a body, because derived destructors call it.
WorldPointer::~WorldPointer() = default;

void WorldPointer::Fields(FieldVisitor& f) {
    f("_camera", _camera);
    f(_pointerField, _pointer);
    f("_copyOfMainCanvas", _copyOfMainCanvas);
}

void WorldPointer::Operations(OperationList<WorldPointer>& ops) {
    // The cast picks the text overload; the bare name would be ambiguous.
    ops("SetTarget", static_cast<void (WorldPointer::*)(const std::string&)>(&WorldPointer::SetTarget));
}

const GameObject* WorldPointer::Target() const { return _tagret.Get(); }

void WorldPointer::SetTarget(GameObject& tagret) {
    _tagret = &tagret;
    _isStart = true;
}

void WorldPointer::SetTarget(const std::string& tagret) {
    if (GameObject* found = GetScene().Find(tagret)) {
        SetTarget(*found);
        return;
    }
    // A failed lookup leaves the previous target in force.
    GetEngine().GetLog().Write(std::string(TypeName()) + " on \"" + GetGameObject().Name() +
                               "\": SetTarget: no object \"" + tagret + "\" in the scene");
}

void WorldPointer::LateUpdate() {
    if (!_isStart || !_tagret || !_camera || !_pointer) return;
    const Vector3 p = _camera->WorldToScreenPoint(_tagret->GetTransform().Position());
    // At a scale factor of 2, pixel (600, 400) becomes (300, 200).
    const float s = _copyOfMainCanvas ? _copyOfMainCanvas->ScaleFactor() : 1.0f;
    _pointer->SetAnchoredPosition({p.x / s, p.y / s});
}

}  // namespace lf
