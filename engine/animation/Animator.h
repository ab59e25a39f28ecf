#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PivotPoser.h"
#include "engine/core/Behaviour.h"
#include "engine/reflection/AssetRef.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animation;

// Plays an AnimatorController on its object: keeps the parameter values,
// the current state and its clip time, takes transitions and fires clip
// events. Advanced by the Animation service after Update and the routines;
// a disabled animator (or one on an inactive object) freezes and fires
// nothing. A state's pose clip moves the object's children each pass
// (blended with the previous state's during a transition's blend).
//
// Authored fields: "controller" ({"asset": "animators/Robot"}), "speed".
class Animator final : public Behaviour {
public:
    Animator() = default;
    ~Animator() override;

    void Fields(FieldVisitor& f) override;
    // Every clip event must name an operation some component of this object has.
    std::string Check() const override;
    static void Operations(OperationList<Animator>& ops);

    void Awake() override;
    void OnDestroy() override;

    const AnimatorController* Controller() const { return _controller.Get(); }
    // Starts over in the new controller's default state with default parameters.
    void SetController(const AnimatorController* controller);

    // Unknown names are reported to the developer log and otherwise ignored.
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Scales clip time; negative values count as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // Jumps to a state at once, without a blend.
    void Play(std::string_view state);

    // The state playing (the blend's target while blending); empty without a controller.
    std::string_view CurrentStateName() const;
    // Clip time over clip length, counting loops: 2.25 is a quarter into the third pass.
    float NormalizedTime() const;
    // Seconds into the current state's clip, counting loops.
    float StateTime() const { return static_cast<float>(_time); }
    bool IsInTransition() const { return _previous >= 0; }
    // While blending: the state blended away from, its time, and how far the
    // blend has come (0 just begun, 1 done).
    std::string_view PreviousStateName() const;
    float PreviousNormalizedTime() const;
    float TransitionProgress() const;

    // One pass by `dt` seconds of game time (scaled by Speed()), then the pose.
    void Advance(float dt);
    // The child objects the clips move (found on the first pass).
    std::size_t PivotCount() const { return _poser.PivotCount(); }

private:
    friend class Animation;

    void Restart();
    bool EnsureReady();
    void Step(float dt);
    // Clip seconds of `state` for this pass: time, or distance for a stride.
    double StepOf(int state, double timeStep, double travelled) const;
    double Travelled();
    void Pose();
    int ParameterIndex(std::string_view name, AnimatorParameterKind kind, const char* action) const;
    void Enter(int state, float blend);
    // Fires the state's events between t0 and t1 (clip seconds). False when a
    // handler disabled the animator or changed its state: the pass stops.
    bool FireEvents(int state, double t0, double t1, bool fromStart);
    void Fire(const AnimatorController::ClipEvent& event);
    bool TryTransitions(double t0, double t1);
    bool Holds(const AnimatorController::ResolvedTransition& t, double t0, double t1) const;

    AssetRef<AnimatorController> _controller;
    float _speed = 1;

    // Run-time state, not authored.
    Animation* _service = nullptr;
    bool _ready = false;
    std::vector<std::uint8_t> _values;
    int _current = -1;
    double _time = 0;
    bool _fresh = false;  // entered and not yet advanced: events at 0 still due
    int _previous = -1;
    double _previousTime = 0;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    std::uint32_t _serial = 0;  // bumped on every state change
    PivotPoser _poser;
    bool _bound = false;  // pivots found for the current controller
    Vector3 _lastPosition;
    bool _hasLastPosition = false;
};

}  // namespace lf
