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
    OnMoneyChanged(GetEngine().Get<KeyValueStore>().GetInt(Wallet::BALANCE, 0));
    if (_wallet) _wallet->MoneyChanged.Subscribe(this, &WalletView::OnMoneyChanged);
}

void WalletView::OnDisable() {
    if (_wallet) _wallet->MoneyChanged.Unsubscribe(this, &WalletView::OnMoneyChanged);
}

void WalletView::OnMoneyChanged(int money) {
    if (_moneyText) _moneyText->SetText(std::to_string(money));
}

}  // namespace lf
