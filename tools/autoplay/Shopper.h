#pragma once

#include <set>
#include <string>
#include <vector>

namespace lf {

class Engine;
class Finger;
class GameObject;
class Limb;
class LimbShop;

// The bot in the garage: opens the shops it may use, wears the best limbs it
// owns, buys what gives the most stats per coin while it can pay (an offered
// add-on weapon first), then presses the battle button, all by taps.
class Shopper {
public:
    Shopper(Engine& engine, Finger& finger);

    // False when the battle button never became usable.
    bool Shop();
    // What was bought in this garage, by label.
    const std::vector<std::string>& Bought() const { return _bought; }

    // What a limb is worth to the bot: its health and its specification value
    // (attack, or speed for legs), as the garage shows them.
    static int Worth(const Limb& limb);

private:
    struct Offer {
        const GameObject* item = nullptr;        // the sell button to tap
        const GameObject* shopButton = nullptr;  // opens the item's shop, or null
        const LimbShop* shop = nullptr;          // a limb's shop, null for a weapon
        const Limb* limb = nullptr;
        std::string label;
        int price = 0;
        double perCoin = 0;
    };

    // Opens one shop not looked into yet; false if there is none to open.
    bool LookIntoAShop();
    bool BestOffer(Offer& best) const;
    void AddLimbOffers(std::vector<Offer>& offers, int money) const;
    void AddWeaponOffers(std::vector<Offer>& offers, int money) const;
    bool Take(const Offer& offer);
    bool PressBattle();

    Engine& _engine;
    Finger& _finger;
    std::set<const GameObject*> _lookedInto;
    // Offers a tap did not take (a tutorial in the way); not tried again.
    std::set<const GameObject*> _refused;
    std::vector<std::string> _bought;
};

}  // namespace lf
