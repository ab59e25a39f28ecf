#include "game/ui/HeadBuyTutorial.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/HeadButton.h"
#include "game/garage/RobotBuilder.h"

namespace lf {

LF_REGISTER_COMPONENT(HeadBuyTutorial);

void HeadBuyTutorial::Fields(FieldVisitor& f) {
    f("_animator", _animator);
    f("_robotBuilder", _robotBuilder);
    f("_headButton", _headButton);
    f("_menuTutorial", _menuTutorial);
    f("_blackPanel", _blackPanel);
}

void HeadBuyTutorial::Operations(OperationList<HeadBuyTutorial>& ops) {
    ops("BlockOtherButton", &HeadBuyTutorial::BlockOtherButton);
}

void HeadBuyTutorial::OnEnable() {
    if (_robotBuilder)
        _robotBuilder->HeadSelected.Subscribe(this, &HeadBuyTutorial::OnHeadSelected);
}

void HeadBuyTutorial::OnDisable() {
    if (_robotBuilder)
        _robotBuilder->HeadSelected.Unsubscribe(this, &HeadBuyTutorial::OnHeadSelected);
}

void HeadBuyTutorial::Start() {
    // Without the builder there is no telling whether a head is worn.
    if (!_robotBuilder || _robotBuilder->IsHeadSelected()) return;
    // A head button still locked means no body yet: the panel would hide the
    // body button from a player who could then never reach the battle.
    if (const Button* button = HeadButtonWidget(); button && !button->Interactable()) return;
    if (_animator) _animator->SetEnabled(true);
    if (_menuTutorial) _menuTutorial->SetActive(true);
    if (_blackPanel) _blackPanel->GetGameObject().SetActive(true);
    if (_animator) _animator->SetTrigger("SelectLimb");
    BlockOtherButton();
}

void HeadBuyTutorial::BlockOtherButton() {
    if (_blackPanel) _blackPanel->SetRaycastTarget(true);
}

void HeadBuyTutorial::OnHeadSelected() {
    if (_animator) _animator->SetTrigger("Battle");
    if (Button* button = HeadButtonWidget()) button->SetInteractable(false);
}

Button* HeadBuyTutorial::HeadButtonWidget() const {
    return _headButton ? _headButton->GetGameObject().GetComponent<Button>() : nullptr;
}

}  // namespace lf
