/*
 * Runs coroutines that wait on time, frames or physics steps. An awaiter parks the innermost
 * coroutine in the shared RoutineState with its wait and the current frame and step counts; the
 * two resume passes compare these with the clock and continue what is due. An ended routine is
 * marked finished, then its frame is destroyed, then Compact drops the record, so routines may
 * start or stop others, or themselves, during a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace lf {

// A nested routine hands control straight to its awaiting parent; an outermost one marks the
// record finished and returns to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (h.promise().continuation) return h.promise().continuation;
    if (RoutineState* s = h.promise().state) s->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // Park finds the scheduler through the promise, so the child must share the parent's record
    // before it first runs.
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    return child;
}

// Carries a child's exception into the parent, which may catch it; Finish logs only what leaves
// the outermost routine.
void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

namespace {
void Park(Routine::Handle h, RoutineState::Wait wait, double until) {
    RoutineState* s = h.promise().state;
    const Time& t = s->scheduler->GetTime();
    s->leaf = h;
    s->wait = wait;
    s->until = until;
    s->frame = t.FrameCount();
    s->step = t.PhysicsStepCount();
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().state->scheduler->GetTime();
    // Frame times are floats: fifty frames of 0.02 add up to a hair under a
    // second. A wait that is short of its end by only that much is over.
    const double slack = 1e-6 * (1.0 + static_cast<double>(seconds));
    // WaitSeconds(1) begun at time 5 gets a slack of 0.000002 and so ends at 5.999998.
    Park(h, RoutineState::Wait::Seconds, t.TimeSinceStartPrecise() + seconds - slack);
}

void NextFrame::await_suspend(Routine::Handle h) const { Park(h, RoutineState::Wait::Frame, 0); }

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    Park(h, RoutineState::Wait::PhysicsStep, 0);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _states)
        if (s->top) s->top.destroy();
}

RoutineId RoutineScheduler::Start(const Behaviour& owner, Routine routine) {
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->owner = &owner;
    state->id = _nextId++;
    state->top = routine.Release();
    state->leaf = state->top;
    if (!state->top) return 0;
    state->top.promise().state = state.get();
    RoutineState& s = *state;
    const RoutineId id = s.id;
    _states.push_back(std::move(state));
    Resume(s);  // may finish and free s
    return id;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = RoutineState::Wait::None;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.finished) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    s.finished = true;
    if (!s.top) return;
    if (s.top.done() && s.top.promise().exception) {
        try {
            std::rethrow_exception(s.top.promise().exception);
        } catch (const std::exception& e) {
            _log.Write(std::string("a routine ended with an error: ") + e.what());
        } catch (...) {
            _log.Write("a routine ended with an unknown error");
        }
    }
    s.top.destroy();
    s.top = {};
    s.owner = nullptr;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& s : _states) {
        if (s->id != id || s->finished) continue;
        s->finished = true;
        // A routine that stops itself is destroyed once it suspends.
        if (!s->running) Finish(*s);
        // Finish may have compacted the list, so the loop must not go on.
        return;
    }
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
    // Raising the count holds off Compact, which would otherwise erase from the list being walked.
    ++_iterating;
    for (auto& s : _states) {
        if (s->owner != &owner || s->finished) continue;
        s->finished = true;
        if (!s->running) Finish(*s);
    }
    --_iterating;
    if (_iterating == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(_states.begin(), _states.end(),
                       [id](const auto& s) { return s->id == id && !s->finished; });
}

void RoutineScheduler::ResumeTimed() {
    ++_iterating;
    const std::int64_t frame = _time.FrameCount();
    const double now = _time.TimeSinceStartPrecise();
    // Indexing up to a fixed count lets a resumed routine start others: the list may grow and
    // move, and newcomers are left for a later pass.
    const std::size_t n = _states.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *_states[i];
        // A wait begun in frame 10 is first looked at in frame 11, even WaitSeconds(0).
        if (s.finished || s.frame >= frame) continue;
        if ((s.wait == RoutineState::Wait::Frame) ||
            (s.wait == RoutineState::Wait::Seconds && now >= s.until))
            Resume(s);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::ResumePhysics() {
    ++_iterating;
    const std::int64_t step = _time.PhysicsStepCount();
    const std::size_t n = _states.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *_states[i];
        // The pass at step 5 resumes waits begun at step 4; one begun during the pass records 5
        // and waits for step 6.
        if (!s.finished && s.wait == RoutineState::Wait::PhysicsStep && s.step < step) Resume(s);
    }
    --_iterating;
    Compact();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_states.begin(), _states.end(), [](const auto& s) { return !s->finished; }));
}

void RoutineScheduler::Compact() {
    if (_iterating != 0) return;
    // A finished record stays while its coroutine is running, since Resume still uses it once the
    // coroutine suspends.
    std::erase_if(_states, [](const auto& s) { return s->finished && !s->running && !s->top; });
}

}  // namespace lf
