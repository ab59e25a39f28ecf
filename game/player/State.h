#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Transition;

// One behaviour of the robot. Its enabled flag is its running flag, so its
// per-frame work runs only while the state machine has it current.
class State : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    // Every state starts switched off, with its transitions: the machine
    // alone switches states on, and Enter stops early for an enabled state.
    void Awake() override;

    void Enter();
    void Exit();
    // The target of the first raised transition in list order; null if none
    // is raised, and null too if that one leads nowhere.
    State* GetNextState() const;

    ~State() override = 0;

private:
    std::vector<Ref<Transition>> _transitions;
};

}  // namespace lf
