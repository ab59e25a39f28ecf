/*
 * Links a garage button to its limb shop. A click goes through OnButtonClick to Open, which raises
 * Opened and then shows the shop; a limb chosen in that shop arrives in OnShopLimbSelected and
 * leaves as LimbSelected with this button as payload. Lock and Unlock share SetLocked, which looks
 * the kind up in one table. The subscriptions to the button and the shop last only while this
 * component is enabled.
 */
#include "game/garage/ChooseLimbButton.h"

#include <array>
#include <cstddef>
#include <string>
#include <typeinfo>

#include "engine/core/NotImplemented.h"
#include "engine/core/TypeNames.h"
#include "engine/ui/Button.h"
#include "game/garage/LimbShop.h"

namespace lf {

LF_REGISTER_COMPONENT(ChooseLimbButton);

namespace {

// Which kinds the builder may lock, by LimbType: the leg shop is always open.
constexpr std::array<bool, 4> kLockable{true, true, true, false};

}  // namespace

// A pure virtual destructor still needs a body, because each derived destructor calls it.
ChooseLimbButton::~ChooseLimbButton() = default;

void ChooseLimbButton::Fields(FieldVisitor& f) {
    f("Shop", _shop);
    f("Button", _button);
    f("LockPanel", _lockPanel);
}

void ChooseLimbButton::Operations(OperationList<ChooseLimbButton>& ops) {
    ops("Open", &ChooseLimbButton::Open);
    ops("OnButtonClick", &ChooseLimbButton::OnButtonClick);
    ops("Close", &ChooseLimbButton::Close);
}

lf::LimbShop* ChooseLimbButton::LimbShop() const { return _shop.Get(); }

lf::Button* ChooseLimbButton::GetButton() const { return _button.Get(); }

void ChooseLimbButton::OnEnable() {
    if (_button) _button->OnClick().Subscribe(this, &ChooseLimbButton::OnButtonClick);
    if (_shop) _shop->LimbSelected.Subscribe(this, &ChooseLimbButton::OnShopLimbSelected);
}

void ChooseLimbButton::OnDisable() {
    if (_button) _button->OnClick().Unsubscribe(this, &ChooseLimbButton::OnButtonClick);
    if (_shop) _shop->LimbSelected.Unsubscribe(this, &ChooseLimbButton::OnShopLimbSelected);
}

void ChooseLimbButton::SubscribeOpened(const OpenedHandler& handler) { Opened.Subscribe(handler); }

void ChooseLimbButton::UnsubscribeOpened(const OpenedHandler& handler) {
    Opened.Unsubscribe(handler);
}

void ChooseLimbButton::Lock() { SetLocked(true, "Lock"); }

void ChooseLimbButton::Unlock() { SetLocked(false, "Unlock"); }

void ChooseLimbButton::Open() {
    // Without a shop Opened is not raised either, as its payload is a reference and cannot be
    // null.
    if (!_shop) return;
    // Raised first, so the holder closes the old shop before this one shows.
    Opened.Raise(*_shop, *this);
    _shop->GetGameObject().SetActive(true);
}

void ChooseLimbButton::OnButtonClick() { Open(); }

void ChooseLimbButton::Close() {
    if (_shop) _shop->GetGameObject().SetActive(false);
}

void ChooseLimbButton::SetLocked(bool locked, const char* operation) {
    // Thrown before anything changes: Lock on a LegButton gives a message ending in "::Lock" and
    // leaves the panel and the button as they were. The class is polymorphic, so typeid names the
    // derived kind.
    if (!kLockable[static_cast<std::size_t>(_type)])
        throw NotImplemented(std::string(TypeNames::Of(typeid(*this))) + "::" + operation);
    if (_lockPanel) _lockPanel->SetActive(locked);
    if (_button) _button->SetInteractable(!locked);
}

void ChooseLimbButton::OnShopLimbSelected() { LimbSelected.Raise(*this); }

}  // namespace lf
