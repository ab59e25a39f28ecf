#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class VirtualCamera;

// On a perspective virtual camera: keeps the horizontal field of view that
// the authored vertical one gives on the default screen, whatever the
// screen's shape; `_widthOrHeight` blends towards keeping the vertical one.
class CameraConstantWidth : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void Start() override;
    void Update() override;

    // The vertical field of view, in degrees, that shows `hFovInDeg`
    // horizontally on a screen of `aspectRatio` (width over height).
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    float HorizontalFov() const { return _horizontalFov; }

private:
    static constexpr float DEG_TO_RAD = 0.0174532924f;
    static constexpr float RAD_TO_DEG = 57.29578f;

    Vector2 _defaultResolution{1080, 1920};
    float _widthOrHeight = 0;
    Ref<VirtualCamera> _camera;
    float _targetAspect = 0;
    float _initialFov = 0;
    float _horizontalFov = 120;
};

}  // namespace lf
