#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class State;

// A way out of a state: it watches one condition while its state is current
// and raises its flag. Enabling clears the flag, so a state entered again
// starts with nothing raised, and an event that fires while the transition
// is off is never seen.
class Transition : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    // Off until its state is entered.
    void Awake() override;
    void OnEnable() final;
    void OnDisable() final;

    State* TargetState() const;
    bool NeedTransit() const { return _needTransit; }

    ~Transition() override = 0;

protected:
    void Transit() { _needTransit = true; }
    // The event-driven transitions listen only while enabled.
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}

private:
    Ref<State> _targetState;
    bool _needTransit = false;
};

}  // namespace lf
