/*
 * Draws one limb's figures and icon into the authored widgets and turns a sell button click into
 * LimbButtonClick, carrying the limb last given to Render. Render keeps only a pointer, so that
 * limb must outlive its use here. The lock is set from the stored bought state during Render and
 * afterwards changes only through Lock and Unlock. The flicker flag lives in the animator, not in
 * a field of this class.
 */
#include "game/garage/LimbView.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/Limb.h"

namespace lf {

LF_REGISTER_COMPONENT(LimbView);

void LimbView::Fields(FieldVisitor& f) {
    f("_price", _price);
    f("_healthText", _healthText);
    f("_specificationText", _specificationText);
    f("_icon", _icon);
    f("_sellButton", _sellButton);
    f("_lockedView", _lockedView);
}

void LimbView::Operations(OperationList<LimbView>& ops) {
    ops("Lock", &LimbView::Lock);
    ops("Unlock", &LimbView::Unlock);
    ops("Flicker", &LimbView::Flicker);
    ops("StopFlicker", &LimbView::StopFlicker);
}

void LimbView::Awake() { _animator = GetComponent<Animator>(); }

void LimbView::OnEnable() {
    if (_sellButton) _sellButton->OnClick().Subscribe(this, &LimbView::OnSellButtonClick);
}

void LimbView::OnDisable() {
    if (_sellButton) _sellButton->OnClick().Unsubscribe(this, &LimbView::OnSellButtonClick);
}

void LimbView::Render(const lf::Limb& limb) {
    _limb = &limb;
    if (limb.IsBuyed(GetEngine().Get<KeyValueStore>()))
        Unlock();
    else
        Lock();
    if (_price) _price->SetText(std::to_string(limb.Price()));
    if (_healthText) _healthText->SetText(std::to_string(limb.Health()));
    if (_specificationText) _specificationText->SetText(std::to_string(limb.SpecificationValue()));
    if (_icon) _icon->SetSprite(limb.Icon());
}

void LimbView::Lock() {
    if (_lockedView) _lockedView->SetActive(true);
}

void LimbView::Unlock() {
    if (_lockedView) _lockedView->SetActive(false);
}

void LimbView::Flicker() {
    if (Animator* animator = ItemAnimator()) animator->SetBool(IS_FLICKER, true);
}

void LimbView::StopFlicker() {
    if (Animator* animator = ItemAnimator()) animator->SetBool(IS_FLICKER, false);
}

lf::Button* LimbView::SellButton() const { return _sellButton.Get(); }

// Being const, this cannot fill _animator the way ItemAnimator does, so it looks the component up
// afresh while the reference is empty.
bool LimbView::IsFlickering() const {
    const Animator* animator = _animator ? _animator.Get() : GetComponent<Animator>();
    return animator && animator->GetBool(IS_FLICKER);
}

Animator* LimbView::ItemAnimator() {
    if (!_animator) _animator = GetComponent<Animator>();
    return _animator.Get();
}

// Until the first Render there is no limb to report, so a click raises nothing.
void LimbView::OnSellButtonClick() {
    if (_limb) LimbButtonClick.Raise(*_limb, *this);
}

}  // namespace lf
