/*
 * Converts points between world, viewport and screen space and builds picking rays for a
 * perspective or orthographic lens. Going in, a world point is moved into camera space and divided
 * by the half extents of the view at its depth; going out, ViewportToLocal does the reverse and
 * the object's pose carries the result back to the world. The screen variants only scale by the
 * pixel size and defer to the viewport ones. Enabling and disabling keep the camera listed in the
 * engine's CameraRegistry, where Main looks it up.
 */
#include "engine/graphics/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/CameraRegistry.h"
#include "engine/input/Screen.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(Camera);

namespace {
// Points on the camera plane would divide by zero; nudge them just in front.
constexpr float MIN_DEPTH = 1e-6f;

// Keeps the sign, so a point just behind the camera stays behind it: 0 becomes 1e-6 and -1e-9
// becomes -1e-6.
float SafeDepth(float z) {
    if (std::abs(z) >= MIN_DEPTH) return z;
    return z < 0 ? -MIN_DEPTH : MIN_DEPTH;
}
}  // namespace

Camera* Camera::Main(Engine& engine) { return engine.Get<CameraRegistry>().Main(); }

// The visitor is handed the members themselves, so values written through it bypass the clamping
// setters; Check covers the clip planes.
void Camera::Fields(FieldVisitor& f) {
    f("orthographic", _orthographic);
    f("fieldOfView", _lens.fieldOfView, Range(1, 179));
    f("orthographicSize", _lens.orthographicSize, Min(0));
    f("nearClipPlane", _lens.nearClipPlane, Min(0));
    f("farClipPlane", _lens.farClipPlane, Min(0));
    f("backgroundColor", _backgroundColor);
    f("isMain", _isMain);
}

std::string Camera::Check() const {
    // Written as a negated comparison so that NaN is refused too.
    if (!(_lens.nearClipPlane > 0)) return "field \"nearClipPlane\": must be above 0";
    if (!(_lens.farClipPlane > _lens.nearClipPlane))
        return "field \"farClipPlane\": must be beyond the near plane (" +
               std::to_string(_lens.nearClipPlane) + ")";
    return {};
}

void Camera::OnEnable() { GetEngine().Get<CameraRegistry>().Add(*this); }
void Camera::OnDisable() { GetEngine().Get<CameraRegistry>().Remove(*this); }

void Camera::SetFieldOfView(float degrees) {
    _lens.fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetOrthographicSize(float size) { _lens.orthographicSize = Mathf::Max(size, 0.0f); }

// Near is settled first because far is then held against the stored value: SetClipPlanes(5, 2)
// leaves both at 5. The floor on near also keeps ViewportPointToRay from dividing by zero.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    _lens.nearClipPlane = Mathf::Max(nearPlane, MIN_DEPTH);
    _lens.farClipPlane = Mathf::Max(farPlane, _lens.nearClipPlane);
}

// Goes through the setters so that a lens from outside, such as a blended one, gets the same
// limits.
void Camera::SetLens(const LensSettings& lens) {
    SetFieldOfView(lens.fieldOfView);
    SetOrthographicSize(lens.orthographicSize);
    SetClipPlanes(lens.nearClipPlane, lens.farClipPlane);
}

int Camera::PixelWidth() const { return GetEngine().Get<Screen>().Width(); }
int Camera::PixelHeight() const { return GetEngine().Get<Screen>().Height(); }

float Camera::Aspect() const {
    const Screen& screen = GetEngine().Get<Screen>();
    // Both sides are cast first, since integer division would turn 1920 by 1080 into 1.
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    // The inverse rotation turns the offset into camera axes, which makes local.z the depth along
    // forward. Object scale plays no part.
    const Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    const float aspect = Aspect();
    float halfHeight = _lens.orthographicSize;
    if (!_orthographic)
        halfHeight = SafeDepth(local.z) * std::tan(_lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Catches an orthographic size of 0, which the setter allows.
    if (halfHeight == 0) halfHeight = MIN_DEPTH;
    // Maps -halfHeight..halfHeight to 0..1. With an orthographic size of 5 and an aspect of 2,
    // local (5, 2.5, 10) gives x = 5 / 10 * 0.5 + 0.5 = 0.75 and y = 0.75. Behind a perspective
    // camera halfHeight is negative, so x and y come out mirrored; callers must look at the sign
    // of z.
    return {local.x / (halfHeight * aspect) * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f,
            local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ViewportToLocal(Vector2 viewport, float depth) const {
    // Recentres 0..1 to -1..1, so the middle of the view, 0.5, lands on the camera's axis.
    const float x = viewport.x * 2 - 1;
    const float y = viewport.y * 2 - 1;
    const float aspect = Aspect();
    float halfHeight = _lens.orthographicSize;
    if (!_orthographic) halfHeight = depth * std::tan(_lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {x * halfHeight * aspect, y * halfHeight, depth};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * ViewportToLocal({viewport.x, viewport.y}, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(PixelWidth()),
                                 screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    const Vector3 onNear = ViewportToLocal(viewport, _lens.nearClipPlane);
    // Orthographic rays are parallel and differ only in origin. Perspective rays fan out from the
    // camera's position: at 90 degrees, aspect 2 and near 0.5, viewport (1, 0.5) gives onNear (1,
    // 0, 0.5) and a direction along (2, 0, 1).
    const Vector3 direction =
        _orthographic ? Vector3::Forward() : (onNear / _lens.nearClipPlane).Normalized();
    return {t.Position() + rotation * onNear, (rotation * direction).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(PixelWidth()),
                               screen.y / static_cast<float>(PixelHeight())});
}

}  // namespace lf
