/*
 * Works out whether a button can be clicked and which tint it shows, and runs its click.
 * Clickability is computed on each call from its own flag, its active state and the groups above
 * it, while the pressed state is kept by the EventSystem.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

namespace lf {

LF_REGISTER_COMPONENT(Button);

bool Button::IsClickable() const {
    return _interactable && IsActiveAndEnabled() && Groups().interactable;
}

bool Button::IsPressed() const {
    const EventSystem* events = GetEngine().Find<EventSystem>();
    return events && events->IsPressed(*this);
}

void Button::Click() {
    _onClickCalls.Invoke();
    _onClick.Raise();
}

// The disabled tint is tested first, so a button switched off while held down shows as disabled,
// not pressed.
Color Button::DisplayColor() const {
    if (!IsClickable()) return GetColor() * _disabledTint;
    if (IsPressed()) return GetColor() * _pressedTint;
    return GetColor();
}

void Button::Fields(FieldVisitor& f) {
    GraphicFields(f);
    f("interactable", _interactable);
    f("pressedTint", _pressedTint);
    f("disabledTint", _disabledTint);
    f("onClick", _onClickCalls);
}

std::string Button::Check() const { return _onClickCalls.Check("onClick"); }

void Button::Operations(OperationList<Button>& ops) {
    ops("SetInteractable", &Button::SetInteractable);
}

}  // namespace lf
