/*
 * Works out where a virtual camera stands and looks, and enters it in the CameraRegistry while
 * enabled. State does the work in a fixed order: position, then aim from that position, then noise
 * on top. It changes nothing in the camera, so it can be asked about any time.
 */
#include "engine/graphics/VirtualCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/CameraRegistry.h"
#include "engine/input/Screen.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(VirtualCamera);

void VirtualCamera::Fields(FieldVisitor& f) {
    f("priority", _priority);
    f("lens", _lens);
    f("follow", _follow);
    f("followOffset", _followOffset);
    f("lookAt", _lookAt);
    f("lookAtOffset", _lookAtOffset);
    f("path", _path);
    f("pathPosition", _pathPosition);
    f("noise", _noise);
}

void VirtualCamera::OnEnable() {
    CameraRegistry& registry = GetEngine().Get<CameraRegistry>();
    // A fresh stamp on each enabling makes the camera the most recently raised.
    _raised = registry.NextRaise();
    registry.Add(*this);
}

void VirtualCamera::OnDisable() { GetEngine().Get<CameraRegistry>().Remove(*this); }

void VirtualCamera::SetPriority(int priority) {
    _priority = priority;
    _raised = GetEngine().Get<CameraRegistry>().NextRaise();
}

float VirtualCamera::Aspect() const {
    const Screen& screen = GetEngine().Get<Screen>();
    // Divided as floats to keep the fraction: 1920 by 1080 gives about 1.78.
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

void VirtualCamera::SetPath(std::vector<Vector3> points) {
    _path = std::move(points);
    // Fits the old position to the new track: 3.5 becomes 2 when only three points are left.
    SetPathPosition(_pathPosition);
}

void VirtualCamera::SetPathPosition(float position) {
    const float last = _path.empty() ? 0.0f : static_cast<float>(_path.size() - 1);
    // NaN and infinity become 0, since a clamp would let NaN through to the point index. Without a
    // track the position is 0 as well.
    _pathPosition = std::isfinite(position) ? Mathf::Clamp(position, 0.0f, last) : 0.0f;
}

Vector3 VirtualCamera::PathPoint(float position) const {
    if (_path.empty()) return GetTransform().Position();
    const float last = static_cast<float>(_path.size() - 1);
    // Clamped again because the argument can be any number, and an authored pathPosition doesn't
    // pass through SetPathPosition.
    const float p = std::isfinite(position) ? Mathf::Clamp(position, 0.0f, last) : 0.0f;
    const auto i = static_cast<std::size_t>(std::floor(p));
    // At the last point there is no next one to blend with.
    if (i + 1 >= _path.size()) return _path.back();
    return Vector3::Lerp(_path[i], _path[i + 1], p - static_cast<float>(i));
}

CameraState VirtualCamera::State(float time) const {
    const Transform& own = GetTransform();
    CameraState s{own.Position(), own.Rotation(), _lens};
    if (!_path.empty())
        s.position = PathPoint(_pathPosition);
    else if (const Transform* follow = _follow.Get())
        s.position = follow->Position() + _followOffset;
    if (const Transform* target = _lookAt.Get()) {
        const Vector3 towards = target->Position() + _lookAtOffset - s.position;
        // A target almost at the camera gives no usable direction, so the object's own rotation
        // stays.
        if (towards.SqrMagnitude() > 1e-10f) s.rotation = Quaternion::LookRotation(towards);
    }
    // Added after aiming, so the look-at doesn't cancel the wobble. The offset is along the
    // camera's own axes.
    s.position += s.rotation * _noise.PositionOffset(time);
    const Vector3 angles = _noise.AngleOffset(time);
    if (angles.SqrMagnitude() > 0)
        s.rotation = (s.rotation * Quaternion::Euler(angles)).Normalized();
    return s;
}

}  // namespace lf
