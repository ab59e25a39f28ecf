/*
 * Locks the button whenever this component is enabled and unlocks it when the robot builder raises
 * BodySelected. The subscription lasts only while the component is enabled.
 */
#include "game/garage/BattleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/garage/RobotBuilder.h"

namespace lf {

LF_REGISTER_COMPONENT(BattleButton);

void BattleButton::Fields(FieldVisitor& f) { f("_robotBuilder", _robotBuilder); }

void BattleButton::Operations(OperationList<BattleButton>& ops) {
    ops("Lock", &BattleButton::Lock);
    ops("Unock", &BattleButton::Unock);
}

void BattleButton::OnEnable() {
    _button = GetComponent<Button>();
    // Also drops an unlock left from an earlier enabling; the button then waits for the next
    // BodySelected.
    Lock();
    if (_robotBuilder) _robotBuilder->BodySelected.Subscribe(this, &BattleButton::Unock);
}

void BattleButton::OnDisable() {
    if (_robotBuilder) _robotBuilder->BodySelected.Unsubscribe(this, &BattleButton::Unock);
}

void BattleButton::Lock() {
    if (_button) _button->SetInteractable(false);
}

void BattleButton::Unock() {
    if (_button) _button->SetInteractable(true);
}

}  // namespace lf
