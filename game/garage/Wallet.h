#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace lf {

class AdditionalWeapon;
class KeyValueStore;
class Limb;
class Player;

// The player's money for one scene: takes in what the robot earns, pays for
// limbs and add-on weapons, stores the balance after every change.
class Wallet : public Behaviour {
public:
    static constexpr const char* BALANCE = "Balance";
    static constexpr const char* SHOP = "Shop";
    static constexpr const char* WEAPON = "Weapon";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The stored balance, read at every access.
    int Money() const;

    // Callers check the price against Money first; the wallet does not.
    void BuyLimb(const Limb& limb, int price);
    void BuyWeapon(const AdditionalWeapon& weapon, int price);

    // The new balance.
    Event<int> MoneyChanged;
    // Purchase type ("Shop" or "Weapon"), the asset's name and the price;
    // raised before the money is taken.
    Event<const std::string&, const std::string&, int> Bought;

private:
    void OnMoneyAdded(int money);
    void Take(int price);
    KeyValueStore& Store() const;

    int _money = 0;
    Ref<Player> _player;
};

}  // namespace lf
