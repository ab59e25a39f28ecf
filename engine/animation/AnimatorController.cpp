/*
 * Holds a state machine as authored lists whose entries refer to each other by name, and turns
 * them on first use into index-based tables for playback. Check and the getters of resolved data
 * all go through Resolve, which runs Validate and fills the tables only when no fault is found.
 * The outcome stays cached in mutable members until an Add call or SetDefaultState clears
 * _resolved, so references handed out earlier hold only until the next rebuild.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quoted.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_ASSET(AnimatorController);

namespace {

std::string TransitionName(std::size_t i, const AnimatorController::Transition& t) {
    return "transition " + std::to_string(i) + " (" + Quoted(t.from) + " -> " + Quoted(t.to) + ")";
}

}  // namespace

void AnimatorController::Fields(FieldVisitor& f) {
    f("parameters", _parameters);
    f("defaultState", _defaultState);
    f("states", _states);
    f("transitions", _transitions);
}

void AnimatorController::AddParameter(Parameter parameter) {
    _parameters.push_back(std::move(parameter));
    _resolved = false;
}

void AnimatorController::AddState(State state) {
    _states.push_back(std::move(state));
    _resolved = false;
}

void AnimatorController::AddTransition(Transition transition) {
    _transitions.push_back(std::move(transition));
    _resolved = false;
}

void AnimatorController::SetDefaultState(std::string name) {
    _defaultState = std::move(name);
    _resolved = false;
}

// Linear search that returns the first match. Validate relies on that to spot duplicates, and
// Resolve uses it to turn condition names into indexes.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string AnimatorController::Check() const { return Resolve(); }

// Stops at the first fault and returns its message; an empty string means valid. Resolve uses the
// lookup results as indexes without testing them again, so every name it looks up must be proven
// to exist here.
std::string AnimatorController::Validate() const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        const Parameter& p = _parameters[i];
        const std::string entry = "parameter " + std::to_string(i) + " (" + Quoted(p.name) + "): ";
        if (p.name.empty()) return entry + "a parameter needs a name";
        // The lookup yields the first holder of a name, so a later duplicate sees a smaller index
        // than its own. With "Run", "Hit", "Run", entry 2 finds 0 and is the one reported.
        if (FindParameter(p.name) != static_cast<int>(i)) return entry + "the name is used twice";
        if (p.kind == AnimatorParameterKind::Trigger && p.defaultValue)
            return entry + "a trigger starts unset; \"default\" is for booleans";
    }
    if (_states.empty()) return "field \"states\": a controller needs at least one state";
    for (std::size_t i = 0; i < _states.size(); ++i) {
        const State& s = _states[i];
        const std::string entry = "state " + std::to_string(i) + " (" + Quoted(s.name) + "): ";
        if (s.name.empty()) return entry + "a state needs a name";
        if (s.name == ANY_STATE) return entry + Quoted(ANY_STATE) + " is reserved for transitions";
        if (FindState(s.name) != static_cast<int>(i)) return entry + "the name is used twice";
        // Written as a negated comparison so that NaN, which fails every ordering test, is
        // rejected too; isfinite then rules out infinity.
        if (!(s.length > 0) || !std::isfinite(s.length))
            return entry + "the clip length must be above 0 seconds";
        for (std::size_t e = 0; e < s.events.size(); ++e) {
            const ClipEvent& ev = s.events[e];
            const std::string at = entry + "event " + std::to_string(e) + ": ";
            if (ev.operation.empty()) return at + "an event needs an operation";
            // Both ends are allowed: in a clip of 1 second, events at 0 and at 1 pass. The
            // negation also catches a NaN time.
            if (!(ev.time >= 0 && ev.time <= s.length))
                return at + "time " + std::to_string(ev.time) + " is outside the clip (0 to " +
                       std::to_string(s.length) + " s)";
        }
    }
    if (!_defaultState.empty() && FindState(_defaultState) < 0)
        return "field \"defaultState\": no state named " + Quoted(_defaultState);
    for (std::size_t i = 0; i < _transitions.size(); ++i) {
        const Transition& t = _transitions[i];
        const std::string entry = TransitionName(i, t) + ": ";
        if (t.from != ANY_STATE && FindState(t.from) < 0)
            return entry + "no state named " + Quoted(t.from);
        if (FindState(t.to) < 0) return entry + "no state named " + Quoted(t.to);
        // Without a condition or an exit time nothing would hold the transition back. An exitTime
        // of 0 counts as one; only negative values mean none.
        if (t.conditions.empty() && t.exitTime < 0)
            return entry + "a transition needs a condition or an exit time";
        // Stricter than the check above: an exit time alone does not suffice here, as it is
        // measured in the state being left and ANY_STATE names no particular one.
        if (t.from == ANY_STATE && t.conditions.empty())
            return entry + "a transition from any state needs a condition";
        for (const Condition& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            if (p < 0) return entry + "no parameter named " + Quoted(c.parameter);
            if (_parameters[static_cast<std::size_t>(p)].kind == AnimatorParameterKind::Trigger &&
                !c.value)
                return entry + "trigger " + Quoted(c.parameter) +
                       " can only be waited for (value true)";
        }
    }
    return {};
}

// Returns the cached error text, empty when the tables are usable. Later calls cost only the flag
// test.
const std::string& AnimatorController::Resolve() const {
    if (_resolved) return _error;
    // Set before validating, so a failed result is cached as well and not worked out again on each
    // getter call.
    _resolved = true;
    _fromAny.clear();
    // Sized before validation, so after a failure each state still has an entry, just an empty
    // one, and the getters that use at() accept the same indexes.
    _fromState.assign(_states.size(), {});
    _events.assign(_states.size(), {});
    _defaultIndex = -1;
    _hasStrides = false;
    _hasClips = false;
    _error = Validate();
    if (!_error.empty()) return _error;

    // Without a named default the first state is used; Validate has made sure that there is one.
    _defaultIndex = _defaultState.empty() ? 0 : FindState(_defaultState);
    for (std::size_t i = 0; i < _states.size(); ++i) {
        _events[i] = _states[i].events;
        _hasStrides = _hasStrides || _states[i].stride > 0;
        _hasClips = _hasClips || _states[i].clip;
        // Sorts the copy, leaving the authored order in _states alone. Stability keeps events with
        // equal times in file order, so their calls have a defined sequence.
        std::stable_sort(_events[i].begin(), _events[i].end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    for (const Transition& t : _transitions) {
        // A from of -1 stands for any state. It cannot mean a failed lookup here, because Validate
        // has already rejected unknown names.
        ResolvedTransition r{t.from == ANY_STATE ? -1 : FindState(t.from),
                             FindState(t.to),
                             {},
                             t.exitTime,
                             std::max(t.blend, 0.0f),
                             t.toSelf};
        for (const Condition& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            r.conditions.push_back(
                {p, c.value,
                 _parameters[static_cast<std::size_t>(p)].kind == AnimatorParameterKind::Trigger});
        }
        if (r.from < 0)
            _fromAny.push_back(std::move(r));
        else
            _fromState[static_cast<std::size_t>(r.from)].push_back(std::move(r));
    }
    return _error;
}

int AnimatorController::DefaultStateIndex() const {
    Resolve();
    return _defaultIndex;
}

const std::vector<AnimatorController::ResolvedTransition>& AnimatorController::AnyStateTransitions()
    const {
    Resolve();
    return _fromAny;
}

// The index is bounds-checked: at() throws std::out_of_range for a bad one, and a -1 becomes a
// huge unsigned value that fails the same way.
const std::vector<AnimatorController::ResolvedTransition>& AnimatorController::TransitionsFrom(
    int state) const {
    Resolve();
    return _fromState.at(static_cast<std::size_t>(state));
}

bool AnimatorController::HasStrides() const {
    Resolve();
    return _hasStrides;
}

bool AnimatorController::HasClips() const {
    Resolve();
    return _hasClips;
}

const std::vector<AnimatorController::ClipEvent>& AnimatorController::EventsOf(int state) const {
    Resolve();
    return _events.at(static_cast<std::size_t>(state));
}

}  // namespace lf
