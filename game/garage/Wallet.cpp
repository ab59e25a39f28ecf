/*
 * Keeps a running balance in memory and writes it to the store at each change before telling
 * listeners. Earnings arrive through the player's MoneyAdded event while the wallet is enabled;
 * purchases announce the sale first and then deduct the price through Take. Awake has to run
 * before the rest, since it loads the balance and finds the player that OnEnable subscribes to.
 */
#include "game/garage/Wallet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/DataAsset.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "game/garage/AdditionalWeapon.h"
#include "game/garage/Limb.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(Wallet);

namespace {

// "limbs/Head_1" -> "Head_1": the asset's own name, not its folder.
std::string OwnName(const DataAsset& asset) {
    const std::string& path = asset.AssetName();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Wallet::Awake() {
    _money = Store().GetInt(BALANCE, 0);
    _player = GetComponent<Player>();
}

void Wallet::OnEnable() {
    if (_player) _player->MoneyAdded.Subscribe(this, &Wallet::OnMoneyAdded);
}

void Wallet::OnDisable() {
    if (_player) _player->MoneyAdded.Unsubscribe(this, &Wallet::OnMoneyAdded);
}

int Wallet::Money() const { return Store().GetInt(BALANCE, 0); }

void Wallet::BuyLimb(const Limb& limb, int price) {
    Bought.Raise(SHOP, OwnName(limb), price);
    Take(price);
}

void Wallet::BuyWeapon(const AdditionalWeapon& weapon, int price) {
    Bought.Raise(WEAPON, OwnName(weapon), price);
    Take(price);
}

void Wallet::OnMoneyAdded(int money) {
    _money += money;
    // Stored before the event, so a listener that reads the balance from the store, as WeaponShop
    // does, finds the new amount.
    Store().SetInt(BALANCE, _money);
    MoneyChanged.Raise(_money);
}

void Wallet::Take(int price) {
    _money -= price;
    Store().SetInt(BALANCE, _money);
    MoneyChanged.Raise(_money);
}

KeyValueStore& Wallet::Store() const { return GetEngine().Get<KeyValueStore>(); }

}  // namespace lf
