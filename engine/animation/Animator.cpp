/*
 * Runs a state machine over clip time. Each Advance steps the outgoing state of a blend and then
 * the current one, fires the events passed on the way, tries the transitions and finally poses the
 * children. Every change of state goes through Enter or Restart, which bump _serial; that is how a
 * pass notices that an event handler has changed the state under it. Setters may come before
 * Awake, so they start the controller on demand through EnsureReady. A _current of -1 means
 * nothing can play, and most methods test for it before indexing the states.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quoted.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

LF_REGISTER_COMPONENT(Animator);

namespace {

// A stall longer than this many loops of a short clip fires only the latest
// passes' events rather than thousands of calls in one frame.
constexpr long long MAX_LOOPS_PER_PASS = 64;

bool HasReceiver(const GameObject& object, std::string_view operation) {
    for (const auto& c : object.Components())
        if (TypeRegistry::Global().FindOperation(*c, operation)) return true;
    return false;
}

}  // namespace

// OnDestroy and the service's own destructor both null _service, so this removes only an animator
// that is still listed.
Animator::~Animator() {
    if (_service) _service->Remove(*this);
}

void Animator::Fields(FieldVisitor& f) {
    f("controller", _controller);
    f("speed", _speed, Min(0));
}

void Animator::Operations(OperationList<Animator>& ops) {
    ops("SetTrigger", &Animator::SetTrigger);
    ops("ResetTrigger", &Animator::ResetTrigger);
    ops("SetSpeed", &Animator::SetSpeed);
    ops("Play", &Animator::Play);
}

// Having no controller is valid. The controller's own problems are reported before its events are
// matched against this object's components.
std::string Animator::Check() const {
    const AnimatorController* c = _controller.Get();
    if (!c) return {};
    const std::string name = "controller " + Quoted(c->AssetName()) + ": ";
    if (const std::string why = c->Check(); !why.empty()) return name + why;
    for (const auto& state : c->States())
        for (std::size_t i = 0; i < state.events.size(); ++i) {
            const auto& e = state.events[i];
            if (!HasReceiver(GetGameObject(), e.operation))
                return name + "state " + Quoted(state.name) + ", event " + std::to_string(i) +
                       ": no component of this object has the operation " + Quoted(e.operation);
        }
    return {};
}

void Animator::Awake() {
    _service = &GetEngine().Get<Animation>();
    _service->Add(*this);
    EnsureReady();
}

void Animator::OnDestroy() {
    if (_service) _service->Remove(*this);
    _service = nullptr;
}

// _ready is set before restarting so that a later EnsureReady does not restart again and wipe
// parameters set in the meantime.
void Animator::SetController(const AnimatorController* controller) {
    _controller = AssetRef<AnimatorController>(const_cast<AnimatorController*>(controller));
    _ready = true;
    Restart();
}

// Starts the controller once, on whichever comes first: Awake, a setter or a pass. False means
// there is no controller or its Check failed, and that is not tried again until SetController is
// called.
bool Animator::EnsureReady() {
    if (!_ready) {
        _ready = true;
        Restart();
    }
    return _current >= 0;
}

// Everything is cleared before the controller is examined, so the early returns leave a consistent
// idle animator: no state, no values and no bound pivots.
void Animator::Restart() {
    _poser.Release();
    _bound = false;
    _hasLastPosition = false;
    _values.clear();
    _current = -1;
    _previous = -1;
    _time = 0;
    // Bumped here too because Enter may not be reached, and an event pass in progress must still
    // see that its state is gone.
    ++_serial;
    const AnimatorController* c = _controller.Get();
    if (!c) return;
    if (const std::string why = c->Check(); !why.empty()) {
        GetEngine().GetLog().Write("animator on " + Quoted(GetGameObject().Path()) +
                                   " plays nothing: controller " + Quoted(c->AssetName()) + ": " +
                                   why);
        return;
    }
    // _values runs parallel to the controller's parameters and shares their indexes. Triggers
    // start unset whatever their default says.
    for (const auto& p : c->Parameters())
        _values.push_back(p.kind == AnimatorParameterKind::Bool && p.defaultValue ? 1 : 0);
    Enter(c->DefaultStateIndex(), 0);
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterKind kind,
                             const char* action) const {
    const AnimatorController* c = _controller.Get();
    const int i = c ? c->FindParameter(name) : -1;
    // The kind must match as well as the name. The size test covers a controller that failed its
    // Check: it has parameters, but _values stayed empty.
    if (i >= 0 && c->Parameters()[static_cast<std::size_t>(i)].kind == kind &&
        static_cast<std::size_t>(i) < _values.size())
        return i;
    GetEngine().GetLog().Write("animator on " + Quoted(GetGameObject().Path()) + ": cannot " +
                               action + ": no " +
                               (kind == AnimatorParameterKind::Trigger ? "trigger" : "boolean") +
                               " named " + Quoted(name));
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    EnsureReady();
    if (int i = ParameterIndex(name, AnimatorParameterKind::Trigger, "set trigger"); i >= 0)
        _values[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    EnsureReady();
    if (int i = ParameterIndex(name, AnimatorParameterKind::Trigger, "reset trigger"); i >= 0)
        _values[static_cast<std::size_t>(i)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    // Being const, this cannot start the controller; before the first use _values is empty and the
    // answer is false.
    const AnimatorController* c = _controller.Get();
    const int i = c ? c->FindParameter(name) : -1;
    return i >= 0 && static_cast<std::size_t>(i) < _values.size() &&
           _values[static_cast<std::size_t>(i)] != 0 &&
           c->Parameters()[static_cast<std::size_t>(i)].kind == AnimatorParameterKind::Trigger;
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsureReady();
    if (int i = ParameterIndex(name, AnimatorParameterKind::Bool, "set boolean"); i >= 0)
        _values[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorController* c = _controller.Get();
    const int i = c ? c->FindParameter(name) : -1;
    if (i < 0) return false;
    const auto& p = c->Parameters()[static_cast<std::size_t>(i)];
    if (p.kind != AnimatorParameterKind::Bool) return false;
    // Before the first use the values are still the controller's defaults.
    if (static_cast<std::size_t>(i) >= _values.size()) return p.defaultValue;
    return _values[static_cast<std::size_t>(i)] != 0;
}

// The comparison is false for NaN, so that becomes 0 as well.
void Animator::SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

void Animator::Play(std::string_view state) {
    EnsureReady();
    const AnimatorController* c = _controller.Get();
    // Requiring a current state keeps out a controller that failed its Check, even if it has a
    // state of this name.
    const int s = c && _current >= 0 ? c->FindState(state) : -1;
    if (s < 0) {
        GetEngine().GetLog().Write("animator on " + Quoted(GetGameObject().Path()) +
                                   ": cannot play " + Quoted(state) + ": no such state");
        return;
    }
    Enter(s, 0);
}

std::string_view Animator::CurrentStateName() const {
    const AnimatorController* c = _controller.Get();
    if (!c) return {};
    // Before the first use this names the state the animator would start in, or nothing if the
    // controller would be refused.
    if (!_ready) {
        const int s = c->Check().empty() ? c->DefaultStateIndex() : -1;
        return s >= 0 ? std::string_view(c->States()[static_cast<std::size_t>(s)].name)
                      : std::string_view();
    }
    if (_current < 0) return {};
    return c->States()[static_cast<std::size_t>(_current)].name;
}

float Animator::NormalizedTime() const {
    if (!_ready || _current < 0) return 0;
    return static_cast<float>(_time /
                              _controller->States()[static_cast<std::size_t>(_current)].length);
}

std::string_view Animator::PreviousStateName() const {
    if (_previous < 0) return {};
    return _controller->States()[static_cast<std::size_t>(_previous)].name;
}

float Animator::PreviousNormalizedTime() const {
    if (_previous < 0) return 0;
    return static_cast<float>(_previousTime /
                              _controller->States()[static_cast<std::size_t>(_previous)].length);
}

// Reports 1 when no blend is running, so the current state counts in full. A blend of 0.4 s that
// has run for 0.1 s gives 0.25.
float Animator::TransitionProgress() const {
    if (_previous < 0 || _blendDuration <= 0) return 1;
    return std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
}

// Only two states are ever mixed: a blend begun during another drops the older outgoing state and
// blends from the one that was current. The new state starts at 0, and time left over from the
// pass is not carried into it.
void Animator::Enter(int state, float blend) {
    if (blend > 0 && _current >= 0) {
        _previous = _current;
        _previousTime = _time;
        _blendElapsed = 0;
        _blendDuration = blend;
    } else {
        _previous = -1;
    }
    _current = state;
    _time = 0;
    _fresh = true;
    ++_serial;
}

void Animator::Advance(float dt) {
    if (!EnsureReady()) return;
    Step(dt);
    // Handlers run inside Step may have disabled the animator or swapped its controller, so all of
    // this is tested again before posing.
    if (_current >= 0 && _controller->HasClips() && IsActiveAndEnabled()) Pose();
}

// Each call moves the remembered position, so it must run once per pass, with the result shared by
// both states. The first call after a restart has nothing to compare with and returns 0.
double Animator::Travelled() {
    const Vector3 p = GetTransform().Position();
    const Vector3 d = p - _lastPosition;
    const bool known = _hasLastPosition;
    _lastPosition = p;
    _hasLastPosition = true;
    // Ground distance: a fall or a jump does not walk the legs.
    return known ? std::sqrt(static_cast<double>(d.x * d.x + d.z * d.z)) : 0.0;
}

double Animator::StepOf(int state, double timeStep, double travelled) const {
    const auto& s = _controller->States()[static_cast<std::size_t>(state)];
    if (!(s.stride > 0)) return timeStep;
    // A jump of the object (placed anew, or moved while frozen) walks one pass at most.
    return std::min(travelled / s.stride, 1.0) * s.length * _speed;
}

void Animator::Step(float dt) {
    const double timeStep = static_cast<double>(dt) * _speed;
    const double travelled = _controller->HasStrides() ? Travelled() : 0.0;
    // The outgoing clip keeps playing and firing its events until the blend is over.
    if (_previous >= 0 && timeStep > 0) {
        const double p0 = _previousTime;
        _previousTime += StepOf(_previous, timeStep, travelled);
        // A handler that changed the state has made the rest of this pass meaningless, as
        // _previous and _current may now name other states.
        if (!FireEvents(_previous, p0, _previousTime, false)) return;
        // The blend runs on time even when a clip runs on distance.
        _blendElapsed += static_cast<float>(timeStep);
        if (_blendElapsed >= _blendDuration) _previous = -1;
    }
    const double step = StepOf(_current, timeStep, travelled);
    // Reached with zero speed or delta time, and when a stride state's object stands still. _fresh
    // is left set, so events at time 0 still fire once the clip moves.
    if (!(step > 0)) {
        // Frozen clips still take transitions that wait on parameters only.
        TryTransitions(_time, _time);
        return;
    }
    const double t0 = _time;
    _time += step;
    const bool fromStart = _fresh;
    // Cleared before the events fire, because a handler may enter a new state and set it again for
    // that one.
    _fresh = false;
    if (!FireEvents(_current, t0, _time, fromStart)) return;
    TryTransitions(fromStart ? std::nextafter(t0, -1.0) : t0, _time);
}

void Animator::Pose() {
    const AnimatorController& c = *_controller;
    if (!_bound) {
        _bound = true;
        // One line for all that is missing: a model still without its
        // moving parts would otherwise fill the log.
        std::vector<std::string> missing;
        std::string line;
        _poser.Bind(GetTransform(), c, [&](const PoseClip& clip, const std::string& path) {
            // Several clips can miss the same path; it is listed once, with the first clip that
            // reported it.
            if (std::find(missing.begin(), missing.end(), path) != missing.end()) return;
            missing.push_back(path);
            line += (line.empty() ? "" : ", ") + Quoted(path) + " (clip " +
                    Quoted(clip.AssetName()) + ")";
        });
        if (!missing.empty()) {
            line = "animator on " + Quoted(GetGameObject().Path()) + ": no pivot " + line +
                   "; left alone";
            if (!_service || _service->FirstTime(line)) GetEngine().GetLog().Write(line);
        }
    }
    // Where in its pass a state is: looping clips wrap, others hold their end.
    const auto fraction = [&](int state, double time) {
        const auto& s = c.States()[static_cast<std::size_t>(state)];
        // For a length of 2 s and a time of 5 s this is 2.5, which gives 0.5 when looping and 1
        // when holding the end.
        const double n = time / s.length;
        const bool loop = s.loop || (s.clip && s.clip->Loop());
        return static_cast<float>(loop ? n - std::floor(n) : std::clamp(n, 0.0, 1.0));
    };
    const bool blending = _previous >= 0;
    // An index of -1 tells the poser that there is no outgoing state to mix in.
    _poser.Apply(_current, fraction(_current, _time), blending ? _previous : -1,
                 blending ? fraction(_previous, _previousTime) : 0.0f, TransitionProgress());
}

bool Animator::FireEvents(int state, double t0, double t1, bool fromStart) {
    const AnimatorController& c = *_controller;
    const auto& events = c.EventsOf(state);
    if (events.empty()) return true;
    const auto& s = c.States()[static_cast<std::size_t>(state)];
    const std::uint32_t serial = _serial;
    // The range excludes t0 and includes t1, so an event exactly on the border between two passes
    // fires in the earlier one only. A newly entered state has no earlier pass, so t0 counts for
    // it.
    const auto due = [&](double p) { return (p > t0 || (fromStart && p == t0)) && p <= t1; };
    const auto fire = [&](const AnimatorController::ClipEvent& e) {
        Fire(e);
        // Comparing serials rather than state indexes also catches a handler that replays the same
        // state.
        return _serial == serial && IsActiveAndEnabled();
    };
    if (!s.loop) {
        for (const auto& e : events)
            if (due(e.time) && !fire(e)) return false;
        return true;
    }
    const double length = s.length;
    // Events repeat once per loop at their time plus k lengths. With a length of 2, an event at 1
    // and a pass from 1.5 to 4.5, k runs from 0 to 2 and offers 1, 3 and 5; only 3 is due.
    const long long last = static_cast<long long>(std::floor(t1 / length));
    long long first = static_cast<long long>(std::floor(t0 / length));
    // After a stall ending in loop 1000, counting starts no earlier than loop 936.
    first = std::max(first, last - MAX_LOOPS_PER_PASS);
    for (long long k = first; k <= last; ++k)
        for (const auto& e : events)
            if (due(e.time + static_cast<double>(k) * length) && !fire(e)) return false;
    return true;
}

// Every component that has the operation receives the event, not just the first.
void Animator::Fire(const AnimatorController::ClipEvent& event) {
    GameObject& object = GetGameObject();
    bool received = false;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        const Operation* op = _service ? _service->FindOperation(c, event.operation)
                                       : TypeRegistry::Global().FindOperation(c, event.operation);
        if (!op) continue;
        received = true;
        // The operation's own argument kind decides which of the event's values is passed; the
        // others are ignored.
        switch (op->arg) {
            case ArgKind::None:
                op->call(c, OperationArg{});
                break;
            case ArgKind::Bool:
                op->call(c, OperationArg{event.flag});
                break;
            case ArgKind::Number:
                op->call(c, OperationArg{event.number});
                break;
            case ArgKind::Text:
                op->call(c, OperationArg{event.text});
                break;
        }
    }
    if (!received)
        GetEngine().GetLog().Write("animator on " + Quoted(object.Path()) + ": clip event " +
                                   Quoted(event.operation) + " has no receiver");
}

bool Animator::Holds(const AnimatorController::ResolvedTransition& t, double t0, double t1) const {
    // A transition from any state would otherwise re-enter its own target on each pass while its
    // conditions hold.
    if (t.from < 0 && t.to == _current && !t.toSelf) return false;
    for (const auto& cond : t.conditions) {
        const bool set = _values[static_cast<std::size_t>(cond.parameter)] != 0;
        // A trigger has to be set, while a boolean has to equal the wanted value. All conditions
        // must hold, and an empty list passes.
        if (cond.trigger ? !set : set != cond.value) return false;
    }
    // A negative exit time means the transition does not wait for the clip.
    if (t.exitTime < 0) return true;
    const auto& s = _controller->States()[static_cast<std::size_t>(_current)];
    const double n0 = t0 / s.length;
    const double n1 = t1 / s.length;
    const double e = t.exitTime;
    if (n1 < e) return false;
    // Once past its exit point, a non-looping clip stays eligible, so a condition met later can
    // still take the transition.
    if (!s.loop) return true;
    // A looping clip offers its exit point once per pass.
    return std::floor(n1 - e) > std::floor(n0 - e);
}

// Takes at most one transition per call: the first that holds, with those from any state tried
// before the current state's own.
bool Animator::TryTransitions(double t0, double t1) {
    const AnimatorController& c = *_controller;
    const AnimatorController::ResolvedTransition* taken = nullptr;
    for (const auto& t : c.AnyStateTransitions())
        if (Holds(t, t0, t1)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const auto& t : c.TransitionsFrom(_current))
            if (Holds(t, t0, t1)) {
                taken = &t;
                break;
            }
    if (!taken) return false;
    // Only the triggers of the transition taken are used up; other triggers stay set, and booleans
    // are left unchanged.
    for (const auto& cond : taken->conditions)
        if (cond.trigger) _values[static_cast<std::size_t>(cond.parameter)] = 0;
    Enter(taken->to, taken->blend);
    return true;
}

}  // namespace lf
