/*
 * Connects one weapon's data, its object on the robot, its view and the wallet. Start gives an
 * already bought weapon to the robot, then sets up the view. From there events drive it: a balance
 * change updates the flicker, the add-on becoming visible renders the item again, and a click buys
 * the weapon and hands it over. Whether the weapon is bought is asked of the store each time and
 * not remembered here.
 */
#include "game/garage/WeaponShop.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/garage/AdditionalWeapon.h"
#include "game/garage/PlayerAdditionalWeapon.h"
#include "game/garage/RobotBuilder.h"
#include "game/garage/Wallet.h"
#include "game/garage/WeaponView.h"

namespace lf {

LF_REGISTER_COMPONENT(WeaponShop);

void WeaponShop::Fields(FieldVisitor& f) {
    f("_robotBuilder", _robotBuilder);
    f("_additionalWeapon", _additionalWeapon);
    // A broken weapon file closes this shop only, not the garage.
    f("_weapon", _weapon, SkipBroken{});
    f("_wallet", _wallet);
    f("_weaponView", _weaponView);
}

std::string WeaponShop::MissingReference() const {
    // An unset _weapon from a broken file has had its line already.
    if (!_additionalWeapon) return "field \"_additionalWeapon\": not set, the shop stays closed";
    if (!_weaponView) return "field \"_weaponView\": not set, the shop stays closed";
    return {};
}

void WeaponShop::OnEnable() {
    if (_wallet) _wallet->MoneyChanged.Subscribe(this, &WeaponShop::OnMoneyChanged);
    if (_additionalWeapon)
        _additionalWeapon->ViewEnabled.Subscribe(this, &WeaponShop::OnViewEnabled);
    if (_weaponView) _weaponView->WeaponButtonClick.Subscribe(this, &WeaponShop::OnWeaponButtonClick);
}

void WeaponShop::OnDisable() {
    if (_wallet) _wallet->MoneyChanged.Unsubscribe(this, &WeaponShop::OnMoneyChanged);
    if (_additionalWeapon)
        _additionalWeapon->ViewEnabled.Unsubscribe(this, &WeaponShop::OnViewEnabled);
    if (_weaponView)
        _weaponView->WeaponButtonClick.Unsubscribe(this, &WeaponShop::OnWeaponButtonClick);
}

void WeaponShop::Start() {
    if (!_weapon || !_additionalWeapon || !_weaponView) {
        // A shop without its weapon offers nothing.
        if (_weaponView) _weaponView->Hide();
        return;
    }
    // The damage is added by the robot builder in the running scene, so a bought weapon is handed
    // over again at each Start.
    if (_weapon->IsBuyed(Store())) TakeWeapon();
    UpdateFlicker();
    Render();
}

void WeaponShop::OnMoneyChanged(int) { UpdateFlicker(); }

void WeaponShop::OnViewEnabled() { Render(); }

void WeaponShop::OnWeaponButtonClick(WeaponView& view) {
    if (!_weapon || !_additionalWeapon) return;
    KeyValueStore& store = Store();
    if (!_weapon->IsBuyed(store)) {
        // The wallet does not check the price itself, so this test must stay ahead of BuyWeapon. A
        // balance equal to the price is enough: 50 against 50 buys and leaves 0.
        if (!_wallet || store.GetInt(Wallet::BALANCE, 0) < _weapon->Price()) return;
        // MoneyChanged is raised inside this call, so UpdateFlicker has already run with the
        // reduced balance when the weapon is marked as bought.
        _wallet->BuyWeapon(*_weapon, _weapon->Price());
        _weapon->Buy(store);
        _additionalWeapon->Show();
        view.Hide();
        Buied.Raise();
    }
    // Asked again after the purchase, so one path serves both a weapon bought by this click and
    // one owned before it.
    if (_weapon->IsBuyed(store)) TakeWeapon();
}

void WeaponShop::UpdateFlicker() {
    if (!_weapon || !_weaponView) return;
    if (Store().GetInt(Wallet::BALANCE, 0) < _weapon->Price())
        _weaponView->StopFlicker();
    else
        _weaponView->StartFlicker();
}

void WeaponShop::Render() {
    if (_weapon && _additionalWeapon && _weaponView) _weaponView->Render(*_weapon, *_additionalWeapon);
}

void WeaponShop::TakeWeapon() {
    // Callers must have checked _weapon and _additionalWeapon; both are dereferenced here without
    // a test.
    if (_robotBuilder) _robotBuilder->TakeAdditionalWeapon(*_additionalWeapon, _weapon->Damage());
    _additionalWeapon->Show();
    if (_weaponView) _weaponView->Hide();
}

KeyValueStore& WeaponShop::Store() const { return GetEngine().Get<KeyValueStore>(); }

}  // namespace lf
