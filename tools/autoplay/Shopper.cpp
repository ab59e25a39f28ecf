/*
 * Works through a garage screen by taps: a loop first opens the shops not yet seen, then ranks
 * what can be had, taps the best offer and checks that it took. Offers are rebuilt from the scene
 * on each pass, since a purchase changes both the money and the worn limb they are measured
 * against. Two sets carry over between passes, the shops looked into and the offers that failed,
 * and keep the loop from repeating itself. When the loop ends, for whatever reason, the battle
 * button is pressed.
 */
#include "tools/autoplay/Shopper.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/garage/BattleButton.h"
#include "game/garage/ChooseLimbButton.h"
#include "game/garage/Limb.h"
#include "game/garage/LimbShop.h"
#include "game/garage/LimbView.h"
#include "game/garage/Wallet.h"
#include "game/garage/WeaponView.h"
#include "tools/autoplay/Finger.h"

namespace lf {
namespace {

// Enough for every shop and item of a garage several times over; a garage
// that keeps refusing taps ends the shopping, not the run.
constexpr int MOST_STEPS = 80;
// Frames a tap waits for its widget: the tutorial's hand moves on a frame late.
constexpr int PATIENCE = 10;
// Owned limbs cost nothing, so wearing a better one always comes first.
constexpr double FREE = 1e12;
// Legs, then the body, then head and arms: the order the builder unlocks them.
constexpr LimbType SHOP_ORDER[] = {LimbType::LEG, LimbType::BODY, LimbType::HEAD, LimbType::ARM};

// The number a label under the item shows, or -1.
int NumberUnder(const GameObject& item, const std::string& name) {
    for (const Text* text : item.GetComponentsInChildren<Text>(true)) {
        if (text->GetGameObject().Name() != name) continue;
        const std::string& s = text->GetText();
        int value = -1;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text must be a number: "120" gives 120, while "120 G", an empty text or a
        // value too large for an int is passed over, and the search goes on to the next label of
        // that name.
        if (error == std::errc() && end == s.data() + s.size()) return value;
    }
    return -1;
}

std::vector<ChooseLimbButton*> ShopButtons(const Scene& scene) {
    std::vector<ChooseLimbButton*> out;
    const std::vector<ChooseLimbButton*> all = scene.FindObjectsOfType<ChooseLimbButton>(true);
    // With the types on the outside the result follows the unlock order. A button without a shop
    // or a widget is left out, so callers use both pointers unchecked.
    for (LimbType type : SHOP_ORDER)
        for (ChooseLimbButton* b : all)
            if (b->Type() == type && b->LimbShop() && b->GetButton()) out.push_back(b);
    return out;
}

}  // namespace

Shopper::Shopper(Engine& engine, Finger& finger) : _engine(engine), _finger(finger) {}

// A point of specification counts as much as four of health: health 50 with specification 10 is
// worth 90.
int Shopper::Worth(const Limb& limb) { return limb.Health() + 4 * limb.SpecificationValue(); }

bool Shopper::Shop() {
    for (int step = 0; step < MOST_STEPS; ++step) {
        // Tried again after each deal, so a shop that becomes tappable in between is opened before
        // more is spent.
        if (LookIntoAShop()) continue;
        Offer best;
        if (!BestOffer(best)) break;
        if (!Take(best)) _refused.insert(best.item);
    }
    return PressBattle();
}

bool Shopper::LookIntoAShop() {
    for (ChooseLimbButton* b : ShopButtons(*_engine.ActiveScene())) {
        const GameObject& shop = b->LimbShop()->GetGameObject();
        if (_lookedInto.count(&shop)) continue;
        // A shop that is already open needs no tap, and marking it costs no step.
        if (shop.ActiveInHierarchy()) {
            _lookedInto.insert(&shop);
            continue;
        }
        // A failed tap leaves the shop unmarked: the next one is tried now, and this one again on
        // a later pass.
        if (_finger.Tap(b->GetButton()->GetGameObject())) {
            _lookedInto.insert(&shop);
            return true;
        }
    }
    return false;
}

bool Shopper::BestOffer(Offer& best) const {
    const Wallet* wallet = _engine.ActiveScene()->FindObjectOfType<Wallet>(true);
    // Without a wallet there are no offers at all, not even owned limbs, because Take could not
    // confirm them.
    if (!wallet) return false;
    std::vector<Offer> offers;
    AddWeaponOffers(offers, wallet->Money());
    AddLimbOffers(offers, wallet->Money());
    std::erase_if(offers, [&](const Offer& o) { return _refused.count(o.item) > 0; });
    if (offers.empty()) return false;
    // The first of equals wins: weapons before limbs, shops in unlock order.
    best = *std::max_element(offers.begin(), offers.end(),
                             [](const Offer& a, const Offer& b) { return a.perCoin < b.perCoin; });
    return true;
}

void Shopper::AddLimbOffers(std::vector<Offer>& offers, int money) const {
    const KeyValueStore& store = _engine.Get<KeyValueStore>();
    for (ChooseLimbButton* b : ShopButtons(*_engine.ActiveScene())) {
        const LimbShop& shop = *b->LimbShop();
        const Limb* worn = shop.CurrentLimb();
        // With nothing worn, a limb's full worth is its gain.
        const int wornWorth = worn ? Worth(*worn) : 0;
        for (const auto& view : shop.LimbViews()) {
            const Limb* limb = view ? view->Limb() : nullptr;
            if (!limb || limb == worn || !view->SellButton()) continue;
            const int gain = Worth(*limb) - wornWorth;
            const bool owned = limb->IsBuyed(store);
            const int price = owned ? 0 : limb->Price();
            if (gain <= 0 || price > money) continue;
            Offer o;
            o.item = &view->SellButton()->GetGameObject();
            o.shopButton = shop.GetGameObject().ActiveInHierarchy()
                               ? nullptr
                               : &b->GetButton()->GetGameObject();
            o.shop = &shop;
            o.limb = limb;
            o.label = limb->Label();
            o.price = price;
            // Worn worth 60 against a limb worth 100 at 20 coins is a gain of 40, or 2 per coin.
            // Owned, the same limb scores FREE + 40, which no paid limb reaches, as an int gain
            // stays far below FREE. Testing for 0 also keeps the division off a free price.
            o.perCoin = price == 0 ? FREE + gain : static_cast<double>(gain) / price;
            offers.push_back(o);
        }
    }
}

void Shopper::AddWeaponOffers(std::vector<Offer>& offers, int money) const {
    for (const WeaponView* view : _engine.ActiveScene()->FindObjectsOfType<WeaponView>()) {
        if (!view->IsShown() || !view->SellButton()) continue;
        const int price = NumberUnder(view->GetGameObject(), "Price");
        const int damage = NumberUnder(view->GetGameObject(), "Damage");
        if (price < 0 || price > money || damage <= 0) continue;
        // Shop and limb stay null, which tells Take to judge the deal by the button disappearing.
        Offer o;
        o.item = &view->SellButton()->GetGameObject();
        o.label = view->GetGameObject().Name();
        o.price = price;
        // Offered weapons come first, they are guns of their own; among
        // them the most damage per coin.
        o.perCoin = 2 * FREE + static_cast<double>(damage) / std::max(price, 1);
        offers.push_back(o);
    }
}

// Trusts the outcome rather than the tap: the money must have dropped by exactly the price and the
// item must have changed hands. With 100 coins and a price of 30, anything but 70 afterwards is a
// refusal.
bool Shopper::Take(const Offer& offer) {
    if (offer.shopButton && !_finger.TapWhenReady(*offer.shopButton, PATIENCE)) return false;
    const Wallet* wallet = _engine.ActiveScene()->FindObjectOfType<Wallet>(true);
    const int before = wallet ? wallet->Money() : 0;
    if (!_finger.TapWhenReady(*offer.item, PATIENCE)) return false;
    const bool paid = wallet && wallet->Money() == before - offer.price;
    // A limb has to end up worn; a weapon's sell button has to be gone from the screen.
    const bool taken =
        offer.shop ? offer.shop->CurrentLimb() == offer.limb : !offer.item->ActiveInHierarchy();
    if (!paid || !taken) return false;
    // Owned limbs put on for nothing are not listed as bought.
    if (offer.price > 0) _bought.push_back(offer.label);
    return true;
}

bool Shopper::PressBattle() {
    const BattleButton* battle = _engine.ActiveScene()->FindObjectOfType<BattleButton>(true);
    if (!battle) return false;
    const GameObject& widget = battle->GetGameObject();
    // The button unlocks a frame after the body goes on.
    return _finger.TapWhenReady(widget, 30) && !widget.ActiveInHierarchy();
}

}  // namespace lf
