/*
 * Recomputes the camera's vertical field of view each frame from a horizontal one fixed in Start,
 * so a change of aspect takes effect on the next Update.
 */
#include "game/presentation/CameraConstantWidth.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

LF_REGISTER_COMPONENT(CameraConstantWidth);

void CameraConstantWidth::Fields(FieldVisitor& f) {
    f("_defaultResolution", _defaultResolution);
    f("_widthOrHeight", _widthOrHeight, Range{0, 1});
}

std::string CameraConstantWidth::Check() const {
    // The negated test rejects NaN as well as zero and negative sizes.
    if (!(_defaultResolution.x > 0 && _defaultResolution.y > 0))
        return "field \"_defaultResolution\": a screen needs a width and a height above 0";
    return {};
}

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    const float hFovInRads = hFovInDeg * DEG_TO_RAD;
    return 2 * std::atan(std::tan(hFovInRads * 0.5f) / aspectRatio) * RAD_TO_DEG;
}

void CameraConstantWidth::Start() {
    _camera = GetComponent<VirtualCamera>();
    if (!_camera) return;
    _targetAspect = _defaultResolution.x / _defaultResolution.y;
    _initialFov = _camera->Lens().fieldOfView;
    // The vertical formula read the other way: the default screen turned on its side.
    _horizontalFov = CalcVerticalFov(_initialFov, 1 / _targetAspect);
}

void CameraConstantWidth::Update() {
    if (!_camera) return;
    // An authored 60 degrees at 1080 x 1920 fixes the horizontal field at about 36. At an aspect
    // of 0.5, v is then about 66: a blend of 0 keeps 66, 0.5 gives 63 and 1 gives 60.
    const float v = CalcVerticalFov(_horizontalFov, _camera->Aspect());
    _camera->Lens().fieldOfView = v + (_initialFov - v) * _widthOrHeight;
}

}  // namespace lf
