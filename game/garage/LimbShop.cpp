/*
 * Sells the limbs of one list and puts the chosen one on the robot. Awake builds an item slot per
 * limb and finds the selected limb in the store; OnEnable then listens to the items and the
 * wallet. A click buys the limb if needed and affordable, swaps the old limb's statistics for the
 * new one's, hands it to the robot builder and raises LimbSelected if the choice changed.
 * UpdateFlicker, run on enabling, on money changes and after each click, decides which items
 * invite a purchase. _limbs and _limbViews share their indices.
 */
#include "game/garage/LimbShop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/Limb.h"
#include "game/garage/LimbView.h"
#include "game/garage/RobotBuilder.h"
#include "game/garage/Wallet.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(LimbShop);

void LimbShop::Fields(FieldVisitor& f) {
    f("_robotBuilder", _robotBuilder);
    f("_limbs", _limbs);
    f("_wallet", _wallet);
    f("_player", _player);
    f("_template", _template);
    f("_itemContainer", _itemContainer);
    f("_itemStep", _itemStep);
}

void LimbShop::Operations(OperationList<LimbShop>& ops) { ops("CloseShop", &LimbShop::CloseShop); }

void LimbShop::Awake() {
    const KeyValueStore& store = Store();
    // One slot per entry even when an entry, the template or the container
    // is missing, so item i keeps showing limb i; a missing piece only leaves
    // its items out.
    for (const auto& limb : _limbs) {
        GameObject* item = _template && _itemContainer
                               ? Instantiate(_template, &_itemContainer->GetTransform())
                               : nullptr;
        LimbView* view = item ? item->GetComponent<LimbView>() : nullptr;
        // The list's size is still this item's index, so the first item keeps its position and the
        // third moves by two steps.
        if (auto* rect = item ? item->GetComponent<RectTransform>() : nullptr)
            rect->SetAnchoredPosition(rect->AnchoredPosition() +
                                      _itemStep * static_cast<float>(_limbViews.size()));
        _limbViews.emplace_back(view);
        if (!limb) continue;
        if (view) view->Render(*limb);
        // If several limbs are marked as selected, the last in the list wins.
        if (limb->IsSelect(store)) _currentLimb = limb.Get();
    }
}

void LimbShop::OnEnable() {
    if (_wallet) _wallet->MoneyChanged.Subscribe(this, &LimbShop::OnMoneyChanged);
    // The views are made in Awake, which has to run before this.
    for (const auto& view : _limbViews)
        if (view) view->LimbButtonClick.Subscribe(this, &LimbShop::OnLimbButtonClick);
    UpdateFlicker();
}

void LimbShop::OnDisable() {
    if (_wallet) _wallet->MoneyChanged.Unsubscribe(this, &LimbShop::OnMoneyChanged);
    for (const auto& view : _limbViews)
        if (view) view->LimbButtonClick.Unsubscribe(this, &LimbShop::OnLimbButtonClick);
}

void LimbShop::CloseShop() { GetGameObject().SetActive(false); }

bool LimbShop::IsHeadSelected() const { return _robotBuilder && _robotBuilder->IsHeadSelected(); }

bool LimbShop::IsArmSelected() const { return _robotBuilder && _robotBuilder->IsArmSelected(); }

void LimbShop::OnMoneyChanged(int) { UpdateFlicker(); }

void LimbShop::OnLimbButtonClick(const Limb& limb, LimbView& view) {
    KeyValueStore& store = Store();
    // Each step needs only its own reference: buying the wallet, the
    // statistics the robot, wearing the builder.
    if (!limb.IsBuyed(store) && CanAfford(limb)) {
        // The wallet is present here, since CanAfford is false without one.
        _wallet->BuyLimb(limb, limb.Price());
        limb.Buy(store);
        view.Unlock();
        // The balance change inside the purchase ran the flicker while the
        // limb still read as not bought; an owned item must not keep asking
        // to be bought.
        view.StopFlicker();
    }
    if (limb.IsBuyed(store)) {
        Player* player = _player.Get();
        // The old limb's share comes off before the new one's goes on, so the worn limb does not
        // count twice when clicked again: one of 50 health removes 50, then adds 50.
        if (_currentLimb) {
            if (player) player->Health().RemoveHealth(_currentLimb->Health());
            _currentLimb->Unselecte(store);
            // A leg's figure goes to LoadSpeed and not into the attack force, so there is no force
            // to take back.
            if (player && _currentLimb->Type() != LimbType::LEG)
                player->RemoveAttackForce(_currentLimb->SpecificationValue());
        }
        if (player) {
            player->Health().AddHealth(limb.Health());
            if (limb.Type() == LimbType::LEG)
                player->LoadSpeed(limb.SpecificationValue());
            else
                player->AddAttackForce(limb.SpecificationValue());
        }
        if (_robotBuilder) _robotBuilder->SelectLimb(limb, IndexOf(limb));
        // Choosing the worn limb again still reaches the builder but raises no event.
        if (&limb != _currentLimb) {
            _currentLimb = &limb;
            LimbSelected.Raise();
        }
    }
    UpdateFlicker();
}

void LimbShop::UpdateFlicker() {
    const KeyValueStore& store = Store();
    const int n = static_cast<int>(std::min(_limbs.size(), _limbViews.size()));
    // Runs from the last limb down to the first bought one it meets. With five limbs and only
    // index 2 bought, items 4 and 3 flicker if affordable, 0 and 1 stop, and item 2 itself is not
    // touched.
    for (int i = n - 1; i >= 0; --i) {
        if (!_limbs[static_cast<std::size_t>(i)]) continue;
        const Limb& limb = *_limbs[static_cast<std::size_t>(i)];
        if (limb.IsBuyed(store)) {
            for (int below = 0; below < i; ++below)
                if (LimbView* view = _limbViews[static_cast<std::size_t>(below)].Get())
                    view->StopFlicker();
            return;
        }
        if (LimbView* view = _limbViews[static_cast<std::size_t>(i)].Get()) {
            if (CanAfford(limb))
                view->Flicker();
            else
                view->StopFlicker();
        }
    }
}

bool LimbShop::CanAfford(const Limb& limb) const {
    // A balance equal to the price is enough.
    return _wallet && limb.Price() <= _wallet->Money();
}

int LimbShop::IndexOf(const Limb& limb) const {
    // Compares addresses, not labels, and starts from the end, so a limb listed twice gives its
    // higher index.
    for (int i = static_cast<int>(_limbs.size()) - 1; i >= 0; --i)
        if (_limbs[static_cast<std::size_t>(i)].Get() == &limb) return i;
    throw std::invalid_argument("limb \"" + limb.Label() + "\" is not sold in this shop");
}

KeyValueStore& LimbShop::Store() const { return GetEngine().Get<KeyValueStore>(); }

}  // namespace lf
