#include "game/garage/ChooseLimbButton.h"

#include "engine/ui/Button.h"
#include "game/garage/LimbShop.h"

namespace lf {

LF_REGISTER_COMPONENT(ChooseLimbButton);

void ChooseLimbButton::Fields(FieldVisitor& f) {
    f("Shop", _shop);
    f("Button", _button);
    f("LockPanel", _lockPanel);
}

void ChooseLimbButton::Operations(OperationList<ChooseLimbButton>& ops) {
    ops("Open", &ChooseLimbButton::Open);
    ops("OnButtonClick", &ChooseLimbButton::OnButtonClick);
    ops("Close", &ChooseLimbButton::Close);
}

lf::LimbShop* ChooseLimbButton::LimbShop() const { return _shop.Get(); }

lf::Button* ChooseLimbButton::GetButton() const { return _button.Get(); }

void ChooseLimbButton::OnEnable() {
    if (_button) _button->OnClick().Subscribe(this, &ChooseLimbButton::OnButtonClick);
    if (_shop) _shop->LimbSelected.Subscribe(this, &ChooseLimbButton::OnShopLimbSelected);
}

void ChooseLimbButton::OnDisable() {
    if (_button) _button->OnClick().Unsubscribe(this, &ChooseLimbButton::OnButtonClick);
    if (_shop) _shop->LimbSelected.Unsubscribe(this, &ChooseLimbButton::OnShopLimbSelected);
}

void ChooseLimbButton::ShowLock() {
    if (_lockPanel) _lockPanel->SetActive(true);
    if (_button) _button->SetInteractable(false);
}

void ChooseLimbButton::HideLock() {
    if (_lockPanel) _lockPanel->SetActive(false);
    if (_button) _button->SetInteractable(true);
}

void ChooseLimbButton::OpenWith(const Event<lf::LimbShop&, ChooseLimbButton&>& opened) {
    if (!_shop) return;
    // Raised first, so the holder closes the old shop before this one shows.
    opened.Raise(*_shop, *this);
    _shop->GetGameObject().SetActive(true);
}

void ChooseLimbButton::CloseShop() {
    if (_shop) _shop->GetGameObject().SetActive(false);
}

void ChooseLimbButton::OnShopLimbSelected() { LimbSelected.Raise(*this); }

}  // namespace lf
