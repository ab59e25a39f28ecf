#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Player;
class State;

// Keeps exactly one of the robot's states running from the level start on,
// and switches at most once a frame to where the current state's first
// raised transition leads.
class StateMachine : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    State* Current() const;

private:
    void OnLevelStarted();

    Ref<State> _firstState;
    Ref<Player> _player;
    Ref<State> _currentState;
};

}  // namespace lf
