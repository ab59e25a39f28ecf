/*
 * Drives the money text from a counter that runs toward the balance. OnEnable snaps it to the
 * stored amount, MoneyChanged gives it a new target, and Update rewrites the text in frames where
 * Step returns true.
 */
#include "game/garage/WalletView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/garage/Wallet.h"

namespace lf {

LF_REGISTER_COMPONENT(WalletView);

void WalletView::Fields(FieldVisitor& f) {
    f("_moneyText", _moneyText);
    f("_wallet", _wallet);
}

void WalletView::OnEnable() {
    // Read from the store, so changes made while the view was disabled appear at once, without
    // counting.
    _count.Snap(GetEngine().Get<KeyValueStore>().GetInt(Wallet::BALANCE, 0));
    Show();
    if (_wallet) _wallet->MoneyChanged.Subscribe(this, &WalletView::OnMoneyChanged);
}

void WalletView::OnDisable() {
    if (_wallet) _wallet->MoneyChanged.Unsubscribe(this, &WalletView::OnMoneyChanged);
}

void WalletView::Update() {
    if (_count.Step(GetEngine().GetTime().UnscaledDeltaTime())) Show();
}

void WalletView::OnMoneyChanged(int money) {
    _count.SetTarget(money);
    Show();
}

void WalletView::Show() {
    if (_moneyText) _moneyText->SetText(std::to_string(_count.Shown()));
}

}  // namespace lf
