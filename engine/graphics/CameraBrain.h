#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/graphics/CameraState.h"

namespace lf {

class VirtualCamera;

// Sits beside a Camera and drives it from the live virtual camera: the
// enabled one with the highest priority, the most recently raised on a tie.
// When the live camera changes it blends from the previous one over the
// default blend time, easing in and out. Runs in LateUpdate, after
// everything it might follow has moved.
//
// Authored fields: "defaultBlend" (seconds; 0 cuts).
class CameraBrain final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void LateUpdate() override;

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // 0 as a blend begins, 1 once it is over (and when not blending).
    float BlendProgress() const;
    float DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds > 0 ? seconds : 0; }
    // What the camera was last given.
    const CameraState& Output() const { return _output; }

private:
    void Apply(const CameraState& state);

    float _defaultBlend = 2;

    Ref<VirtualCamera> _live;
    bool _hasOutput = false;
    CameraState _output;
    bool _blending = false;
    // The camera blended from while it exists; else the pose it last had.
    Ref<VirtualCamera> _from;
    CameraState _fromState;
    float _blendElapsed = 0;
    float _blendDuration = 0;
};

}  // namespace lf
