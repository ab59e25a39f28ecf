#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameterKind.h"
#include "engine/animation/PoseClip.h"
#include "engine/reflection/AssetRef.h"
#include "engine/reflection/DataAsset.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

// The state machine an Animator plays, asset type "AnimatorController",
// files under content/assets/animators/. Read-only once loaded; every
// Animator that uses it keeps its own parameter values and state.
class AnimatorController final : public DataAsset {
public:
    // The "from" of a transition that may leave any state.
    static constexpr std::string_view ANY_STATE = "AnyState";

    struct Parameter {
        std::string name;
        AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
        bool defaultValue = false;  // booleans only

        void Fields(FieldVisitor& f) {
            f("name", name);
            f("kind", kind);
            f("default", defaultValue);
        }
    };

    // A call made by name on the components of the animator's object when
    // playback passes `time` (seconds into the clip). The argument passed is
    // the one the operation takes: none, `flag`, `number` or `text`.
    struct ClipEvent {
        float time = 0;
        std::string operation;
        float number = 0;
        std::string text;
        bool flag = false;

        void Fields(FieldVisitor& f) {
            f("time", time);
            f("operation", operation);
            f("number", number);
            f("text", text);
            f("flag", flag);
        }
    };

    struct State {
        std::string name;
        float length = 1;  // seconds of clip time
        bool loop = false;
        std::vector<ClipEvent> events;
        // The pose the state holds its object's children in; none leaves them alone.
        AssetRef<PoseClip> clip;
        // Metres the animator's object travels per pass: the clip then runs on
        // distance, so feet keep pace with any walking speed and stop with it.
        // 0 runs it on time.
        float stride = 0;

        void Fields(FieldVisitor& f) {
            f("name", name);
            f("length", length);
            f("loop", loop);
            f("events", events);
            f("clip", clip, SkipBroken{});
            f("stride", stride, Min(0));
        }
    };

    // Holds when the trigger is set, or the boolean equals `value`.
    struct Condition {
        std::string parameter;
        bool value = true;

        void Fields(FieldVisitor& f) {
            f("parameter", parameter);
            f("value", value);
        }
    };

    struct Transition {
        std::string from;  // a state name or ANY_STATE
        std::string to;
        std::vector<Condition> conditions;
        // Normalised time of `from` the transition waits for; negative: none.
        float exitTime = -1;
        // Seconds (of clip time) over which the two states blend.
        float blend = 0;
        // A transition from any state may restart the state it leads to.
        bool toSelf = false;

        void Fields(FieldVisitor& f) {
            f("from", from);
            f("to", to);
            f("conditions", conditions);
            f("exitTime", exitTime);
            f("blend", blend, Min(0));
            f("toSelf", toSelf);
        }
    };

    // Resolved form the Animator runs on: names turned into indexes.
    struct ResolvedCondition {
        int parameter;
        bool value;
        bool trigger;
    };
    struct ResolvedTransition {
        int from;  // -1: any state
        int to;
        std::vector<ResolvedCondition> conditions;
        float exitTime;
        float blend;
        bool toSelf;
    };

    void Fields(FieldVisitor& f) override;
    // One line naming the bad entry, or empty.
    std::string Check() const override;

    // Building in code (tests, tools); each call drops the resolved form.
    void AddParameter(Parameter parameter);
    void AddState(State state);
    void AddTransition(Transition transition);
    void SetDefaultState(std::string name);

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }

    // Index of the named parameter or state, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    // The resolved tables; valid only when Check() is empty.
    int DefaultStateIndex() const;
    const std::vector<ResolvedTransition>& AnyStateTransitions() const;
    // Transitions leaving state `state`, in file order.
    const std::vector<ResolvedTransition>& TransitionsFrom(int state) const;
    // The state's clip events in time order.
    const std::vector<ClipEvent>& EventsOf(int state) const;
    // Whether some state runs on distance or poses children.
    bool HasStrides() const;
    bool HasClips() const;

private:
    const std::string& Resolve() const;
    std::string Validate() const;

    std::vector<Parameter> _parameters;
    std::string _defaultState;
    std::vector<State> _states;
    std::vector<Transition> _transitions;

    // Built on first use; an asset is read-only once loaded.
    mutable bool _resolved = false;
    mutable std::string _error;
    mutable int _defaultIndex = -1;
    mutable std::vector<ResolvedTransition> _fromAny;
    mutable std::vector<std::vector<ResolvedTransition>> _fromState;
    mutable std::vector<std::vector<ClipEvent>> _events;
    mutable bool _hasStrides = false;
    mutable bool _hasClips = false;
};

}  // namespace lf
