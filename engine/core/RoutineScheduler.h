#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace lf {

class Behaviour;
class Log;
class RoutineScheduler;
class Time;

struct RoutineState {
    enum class Wait { None, Seconds, Frame, PhysicsStep };

    RoutineScheduler* scheduler = nullptr;
    const Behaviour* owner = nullptr;
    RoutineId id = 0;
    Routine::Handle top;
    std::coroutine_handle<> leaf;
    Wait wait = Wait::None;
    double until = 0;
    std::int64_t frame = 0;
    std::int64_t step = 0;
    bool running = false;
    bool finished = false;
};

// Runs the engine's routines: resumes each when its wait is over.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : _time(time), _log(log) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(const Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Behaviour& owner);
    bool IsRunning(RoutineId id) const;

    // After the frame's updates: routines whose time or frame wait is over.
    void ResumeTimed();
    // After a physics step: routines waiting for one.
    void ResumePhysics();

    std::size_t Count() const;
    const Time& GetTime() const { return _time; }

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    const Time& _time;
    Log& _log;
    std::vector<std::unique_ptr<RoutineState>> _states;
    RoutineId _nextId = 1;
    int _iterating = 0;
};

}  // namespace lf
