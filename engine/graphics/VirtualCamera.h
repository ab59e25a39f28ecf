#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/graphics/CameraNoise.h"
#include "engine/graphics/CameraState.h"
#include "engine/graphics/LensSettings.h"

namespace lf {

// A camera placement the CameraBrain may make live: a priority, a lens, and
// where it stands and looks. Position: on its dolly track when it has one,
// else at the follow target plus an offset, else at its own object. Rotation:
// towards the look-at target plus an offset when it has one, else its own
// object's. The noise stage wobbles the result.
//
// Authored fields: "priority", "lens" {fieldOfView, orthographicSize,
// nearClipPlane, farClipPlane}, "follow", "followOffset", "lookAt",
// "lookAtOffset", "path" (list of world points), "pathPosition", "noise"
// {amplitude, angularAmplitude, frequency, gain, seed}.
class VirtualCamera final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    int Priority() const { return _priority; }
    // Setting the priority, even to the same value, raises the camera: it wins ties.
    void SetPriority(int priority);
    std::uint64_t RaisedStamp() const { return _raised; }

    LensSettings& Lens() { return _lens; }
    const LensSettings& Lens() const { return _lens; }
    // The screen's width over its height, as the lens sees it now.
    float Aspect() const;

    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target) { _follow = target; }
    Vector3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vector3 offset) { _followOffset = offset; }
    Transform* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }
    Vector3 LookAtOffset() const { return _lookAtOffset; }
    void SetLookAtOffset(Vector3 offset) { _lookAtOffset = offset; }

    // The dolly track: a polyline of world points. Its position counts in
    // points: 0 is the first, 1.5 half-way from the second to the third.
    const std::vector<Vector3>& Path() const { return _path; }
    void SetPath(std::vector<Vector3> points);
    float PathPosition() const { return _pathPosition; }
    // Clamped to the track.
    void SetPathPosition(float position);
    // The point at `position` along the track; the camera's own position without one.
    Vector3 PathPoint(float position) const;

    CameraNoise& Noise() { return _noise; }
    const CameraNoise& Noise() const { return _noise; }

    // Where the camera would be and look at `time` seconds of game time.
    CameraState State(float time) const;

private:
    int _priority = 10;
    LensSettings _lens;
    Ref<Transform> _follow;
    Vector3 _followOffset;
    Ref<Transform> _lookAt;
    Vector3 _lookAtOffset;
    std::vector<Vector3> _path;
    float _pathPosition = 0;
    CameraNoise _noise;

    std::uint64_t _raised = 0;
};

}  // namespace lf
