#pragma once

#include <cstdint>

namespace lf {

// Frame and game time of one engine. Game time is scaled by TimeScale, which
// belongs to the engine and so survives scene loads.
class Time {
public:
    static constexpr float FIXED_STEP = 0.02f;
    // A frame longer than this (a stall, a breakpoint) counts as this long.
    static constexpr float MAX_FRAME_TIME = 1.0f / 3.0f;

    float DeltaTime() const { return _inFixedStep ? FIXED_STEP : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return FIXED_STEP; }
    float TimeSinceStart() const { return static_cast<float>(_timeSinceStart); }
    double TimeSinceStartPrecise() const { return _timeSinceStart; }
    float UnscaledTimeSinceStart() const { return static_cast<float>(_unscaledTimeSinceStart); }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    std::int64_t FrameCount() const { return _frameCount; }
    std::int64_t PhysicsStepCount() const { return _physicsSteps; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class Engine;

    // Starts a frame; returns the number of fixed steps now due.
    int BeginFrame(float unscaledDt);
    void BeginFixedStep() { _inFixedStep = true; }
    // The step's physics is done; what runs after it in the step still sees
    // the fixed DeltaTime.
    void CountFixedStep() { ++_physicsSteps; }
    void EndFixedStep() { _inFixedStep = false; }

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _timeSinceStart = 0;
    double _unscaledTimeSinceStart = 0;
    double _accumulator = 0;
    float _timeScale = 1;
    int _targetFrameRate = -1;
    std::int64_t _frameCount = 0;
    std::int64_t _physicsSteps = 0;
    bool _inFixedStep = false;
};

}  // namespace lf
