/*
 * Runs and validates one authored call, which either switches an object on or off or invokes a
 * registered operation by name. Which of the two it is follows from the fields that are set, as no
 * separate kind is stored. Check explains a malformed call in words, while Invoke repeats the
 * essential tests and silently does nothing when one fails. Both look the operation up in the
 * TypeRegistry, so they agree on what is callable.
 */
#include "engine/ui/EventCall.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

namespace {

// The case numbers are positions in the OperationArg variant and must follow the order of its
// alternatives; an argument that was not given falls to None.
ArgKind KindOf(const OperationArg& arg) {
    switch (arg.index()) {
        case 1:
            return ArgKind::Bool;
        case 2:
            return ArgKind::Number;
        case 3:
            return ArgKind::Text;
        default:
            return ArgKind::None;
    }
}

// The phrases are worded to follow "takes" and "got" in the message that Check builds.
const char* Described(ArgKind kind) {
    switch (kind) {
        case ArgKind::Bool:
            return "a boolean";
        case ArgKind::Number:
            return "a number";
        case ArgKind::Text:
            return "a text";
        case ArgKind::None:
            break;
    }
    return "no argument";
}

}  // namespace

EventCall EventCall::SetActive(GameObject& object, bool active) {
    EventCall call;
    call._object = &object;
    call._setActive = active;
    return call;
}

EventCall EventCall::Call(Component& target, std::string operation, OperationArg arg) {
    EventCall call;
    call._target = &target;
    call._operation = std::move(operation);
    call._arg = std::move(arg);
    return call;
}

void EventCall::Invoke() const {
    // A live object decides the matter: the target is not tried, even when setActive holds no
    // boolean. An object call whose object is gone falls through to the target, which SetActive
    // leaves unset, so nothing happens.
    if (GameObject* object = _object.Get()) {
        if (const bool* active = std::get_if<bool>(&_setActive)) object->SetActive(*active);
        return;
    }
    Component* target = _target.Get();
    if (!target) return;
    const Operation* op = TypeRegistry::Global().FindOperation(*target, _operation);
    // Check() refused these at load; a call built in code may still be wrong.
    if (!op || op->arg != KindOf(_arg)) return;
    op->call(*target, _arg);
}

std::string EventCall::Check() const {
    const bool isActivation = _object.GetObject() != nullptr;
    // Either half marks an operation call, so a missing target or a missing name gets its own
    // message below instead of the general one.
    const bool isOperation = _target.GetObject() != nullptr || !_operation.empty();
    if (isActivation && isOperation)
        return "a call either sets an \"object\" active or calls an \"operation\" of a "
               "\"target\", not both";
    if (isActivation) {
        if (!std::holds_alternative<bool>(_setActive)) return "\"setActive\" must be true or false";
        if (KindOf(_arg) != ArgKind::None) return "\"arg\" belongs to operation calls";
        return {};
    }
    if (!isOperation) return "a call needs an \"object\" to set active or a \"target\"";
    if (KindOf(_setActive) != ArgKind::None) return "\"setActive\" belongs to object calls";
    const Component* target = _target.Get();
    if (!target) return "operation \"" + _operation + "\" has no \"target\"";
    const std::string type(target->TypeName());
    if (_operation.empty()) return "a call on \"" + type + "\" needs an \"operation\"";
    const Operation* op = TypeRegistry::Global().FindOperation(*target, _operation);
    if (!op) return "operation \"" + _operation + "\" is not registered by \"" + type + "\"";
    const ArgKind given = KindOf(_arg);
    // The kinds must match exactly, with no conversion: an operation that takes a number and is
    // given true reports "takes a number, got a boolean".
    if (op->arg != given)
        return "operation \"" + _operation + "\" of \"" + type + "\" takes " + Described(op->arg) +
               ", got " + Described(given);
    return {};
}

void EventCall::Fields(FieldVisitor& f) {
    f("object", _object);
    f("setActive", _setActive);
    f("target", _target);
    f("operation", _operation);
    f("arg", _arg);
}

}  // namespace lf
