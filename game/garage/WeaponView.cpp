/*
 * Displays one weapon for sale and reports clicks on its button; the decision to sell lies with
 * whoever listens to WeaponButtonClick. Render chooses between shown and hidden from the add-on's
 * visibility and the stored purchase, then fills in the texts and the icon. Flicker is a separate
 * matter: it is one animator parameter, switched by StartFlicker and StopFlicker, and Render
 * leaves it alone.
 */
#include "game/garage/WeaponView.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/AdditionalWeapon.h"
#include "game/garage/PlayerAdditionalWeapon.h"

namespace lf {

LF_REGISTER_COMPONENT(WeaponView);

void WeaponView::Fields(FieldVisitor& f) {
    f("_price", _price);
    f("_damageText", _damageText);
    f("_icon", _icon);
    f("_sellButton", _sellButton);
    f("_view", _view);
    f("_lockedByMoneyView", _lockedByMoneyView);
}

void WeaponView::Operations(OperationList<WeaponView>& ops) {
    ops("Hide", &WeaponView::Hide);
    ops("Show", &WeaponView::Show);
    ops("StartFlicker", &WeaponView::StartFlicker);
    ops("StopFlicker", &WeaponView::StopFlicker);
}

void WeaponView::Awake() { _animator = GetComponent<Animator>(); }

void WeaponView::OnEnable() {
    if (_sellButton) _sellButton->OnClick().Subscribe(this, &WeaponView::OnSellButtonClick);
}

void WeaponView::OnDisable() {
    if (_sellButton) _sellButton->OnClick().Unsubscribe(this, &WeaponView::OnSellButtonClick);
}

void WeaponView::Render(const AdditionalWeapon& weapon,
                        const PlayerAdditionalWeapon& playerAdditionalWeapon) {
    // Either reason is enough to hide the item: the add-on is not visible on the robot, or the
    // weapon has already been bought.
    if (!playerAdditionalWeapon.IsVisible() || weapon.IsBuyed(GetEngine().Get<KeyValueStore>())) {
        Hide();
    } else {
        Show();
        if (_lockedByMoneyView) _lockedByMoneyView->SetActive(true);
    }
    // Filled in for a hidden item too, so a later call to Show alone presents the price, damage
    // and icon of the last render.
    if (_price) _price->SetText(std::to_string(weapon.Price()));
    if (_damageText) _damageText->SetText(std::to_string(weapon.Damage()));
    if (_icon) _icon->SetSprite(weapon.Icon());
}

void WeaponView::Hide() {
    if (_view) _view->SetActive(false);
}

void WeaponView::Show() {
    if (_view) _view->SetActive(true);
}

void WeaponView::StartFlicker() {
    if (Animator* animator = ItemAnimator()) animator->SetBool(IS_FLICKER, true);
}

void WeaponView::StopFlicker() {
    if (Animator* animator = ItemAnimator()) animator->SetBool(IS_FLICKER, false);
}

lf::Button* WeaponView::SellButton() const { return _sellButton.Get(); }

bool WeaponView::IsShown() const { return _view && _view->ActiveSelf(); }

bool WeaponView::IsFlickering() const {
    // A const method cannot fill the _animator cache, so before the first caching it looks the
    // component up for this call only.
    const Animator* animator = _animator ? _animator.Get() : GetComponent<Animator>();
    return animator && animator->GetBool(IS_FLICKER);
}

// Passes the view itself, which lets the listener act on the clicked item; WeaponShop hides it
// after a sale.
void WeaponView::OnSellButtonClick() { WeaponButtonClick.Raise(*this); }

Animator* WeaponView::ItemAnimator() {
    if (!_animator) _animator = GetComponent<Animator>();
    return _animator.Get();
}

}  // namespace lf
