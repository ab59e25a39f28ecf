#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/graphics/LensSettings.h"
#include "engine/graphics/Ray.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace lf {

class Engine;

// The real camera the app renders through: its object's pose, a lens, and
// the screen's aspect. Screen points are pixels from the bottom-left corner;
// a screen point's z is the depth in world units along the camera's forward.
//
// Authored fields: "orthographic", "fieldOfView", "orthographicSize",
// "nearClipPlane", "farClipPlane", "backgroundColor", "isMain".
class Camera final : public Behaviour {
public:
    // The first enabled camera marked main in this engine, or null.
    static Camera* Main(Engine& engine);

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void OnEnable() override;
    void OnDisable() override;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float FieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees);
    float OrthographicSize() const { return _lens.orthographicSize; }
    void SetOrthographicSize(float size);
    float NearClipPlane() const { return _lens.nearClipPlane; }
    float FarClipPlane() const { return _lens.farClipPlane; }
    void SetClipPlanes(float nearPlane, float farPlane);
    const LensSettings& Lens() const { return _lens; }
    void SetLens(const LensSettings& lens);
    const Color& BackgroundColor() const { return _backgroundColor; }
    bool IsMain() const { return _isMain; }

    // The screen's width over its height, and its size in pixels.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the point is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the pixel; z of a Vector3 point is ignored.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const {
        return ScreenPointToRay(Vector2{screen.x, screen.y});
    }
    Ray ViewportPointToRay(Vector2 viewport) const;

private:
    // The camera-space point (x right, y up, z forward) at `depth` under a viewport point.
    Vector3 ViewportToLocal(Vector2 viewport, float depth) const;

    bool _orthographic = false;
    LensSettings _lens;
    Color _backgroundColor{0.62f, 0.80f, 0.95f, 1};
    bool _isMain = true;
};

}  // namespace lf
