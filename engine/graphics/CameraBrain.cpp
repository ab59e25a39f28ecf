/*
 * Picks the live virtual camera each LateUpdate, works out the pose and lens to show, and writes
 * them to its own transform and to the Camera beside it. A change of live camera starts a blend or
 * a cut; later frames advance the blend until its progress reaches 1. Apply records what was shown
 * in _output, and the next blend starts from there when there is no source camera to follow.
 */
#include "engine/graphics/CameraBrain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraRegistry.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(CameraBrain);

void CameraBrain::Fields(FieldVisitor& f) { f("defaultBlend", _defaultBlend, Min(0)); }

float CameraBrain::BlendProgress() const {
    // The duration test also guards the division below.
    if (!_blending || _blendDuration <= 0) return 1;
    return Mathf::Clamp01(_blendElapsed / _blendDuration);
}

void CameraBrain::LateUpdate() {
    Engine& engine = GetEngine();
    VirtualCamera* best = engine.Get<CameraRegistry>().Live();
    const float now = engine.GetTime().TimeSinceStart();
    const float dt = engine.GetTime().DeltaTime();

    if (best != _live.Get()) {
        if (best && _hasOutput && _defaultBlend > 0) {
            // Mid-blend the old target and source both give way to the pose on screen.
            VirtualCamera* previous = _blending ? nullptr : _live.Get();
            _from = previous;
            // Used as the source whenever _from is null, as it is when a blend is interrupted.
            _fromState = _output;
            _blending = true;
            _blendElapsed = 0;
            _blendDuration = _defaultBlend;
        } else {
            _blending = false;
        }
        _live = best;
    } else if (_blending) {
        // Time is added only on frames after the switch, so the first blended frame has t = 0 and
        // shows the source unchanged.
        _blendElapsed += dt;
    }
    // With no live camera the last pose stays on screen. _hasOutput stays set, so the next camera
    // to appear blends from that pose.
    if (!best) {
        _blending = false;
        return;
    }

    CameraState target = best->State(now);
    if (_blending) {
        // The source is sampled again each frame so it may keep moving; if it goes away, its last
        // sample remains in _fromState.
        if (const VirtualCamera* from = _from.Get()) _fromState = from->State(now);
        const float t = BlendProgress();
        target = CameraState::Lerp(_fromState, target, Mathf::SmoothStep(0, 1, t));
        if (t >= 1) {
            _blending = false;
            _from = nullptr;
        }
    }
    Apply(target);
}

void CameraBrain::Apply(const CameraState& state) {
    _output = state;
    _hasOutput = true;
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetLens(state.lens);
}

}  // namespace lf
