#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

class Component;
class GameObject;

// One designer-bound call: either activate or deactivate an object, or call
// an operation that a component's type registers, with its argument.
//   {"object": {"object": "panel"}, "setActive": true}
//   {"target": {"object": "game", "component": "Game"}, "operation": "StartLevel"}
//   {"target": ..., "operation": "SetAlpha", "arg": 0.5}
class EventCall {
public:
    EventCall() = default;
    static EventCall SetActive(GameObject& object, bool active);
    static EventCall Call(Component& target, std::string operation, OperationArg arg = {});

    // Does nothing when its object or target is gone.
    void Invoke() const;

    // Why the call cannot run (shape, unknown operation, argument kind), or "".
    std::string Check() const;

    void Fields(FieldVisitor& f);

private:
    Ref<GameObject> _object;
    // Held as an argument so an absent value is told apart from false.
    OperationArg _setActive;
    Ref<Component> _target;
    std::string _operation;
    OperationArg _arg;
};

}  // namespace lf
