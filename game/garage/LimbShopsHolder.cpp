#include "game/garage/LimbShopsHolder.h"

#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "game/garage/ArmButton.h"
#include "game/garage/ChooseLimbButton.h"
#include "game/garage/HeadButton.h"
#include "game/garage/LimbShop.h"

namespace lf {

LF_REGISTER_COMPONENT(LimbShopsHolder);

void LimbShopsHolder::Fields(FieldVisitor& f) {
    f("_chooseLimbButtons", _chooseLimbButtons);
    f("_headButton", _headButton);
    f("_armButton", _armButton);
    f("_game", _game);
}

void LimbShopsHolder::Awake() {
    const int level = _game ? _game->CurrentLevel() : 0;
    const LimbShop* headShop = _headButton ? _headButton->LimbShop() : nullptr;
    const LimbShop* armShop = _armButton ? _armButton->LimbShop() : nullptr;
    // The level picks the branch; a missing button or shop then stops only
    // the opening, never sends the level to the stored shop instead. The
    // choice is read through the shop, so without one nothing reads as chosen.
    if (level == _secondLevel && !(headShop && headShop->IsHeadSelected())) {
        if (_headButton) OpenByItself(*_headButton);
    } else if (level == _thirdLevel && !(armShop && armShop->IsArmSelected())) {
        if (_armButton) OpenByItself(*_armButton);
    } else {
        const int stored = Store().GetInt(LAST_OPENED_SHOP_ID, _defaultIndex);
        // A number past the list (fewer shop buttons than when it was
        // stored) opens nothing rather than reading past the end.
        if (stored > _defaultIndex && stored < static_cast<int>(_chooseLimbButtons.size()))
            if (ChooseLimbButton* button =
                    _chooseLimbButtons[static_cast<std::size_t>(stored)].Get())
                OpenByItself(*button);
    }
}

void LimbShopsHolder::OnEnable() {
    for (const auto& button : _chooseLimbButtons)
        if (button)
            button->SubscribeOpened(
                ChooseLimbButton::OpenedHandler(this, &LimbShopsHolder::OnOpened));
}

void LimbShopsHolder::OnDisable() {
    for (const auto& button : _chooseLimbButtons)
        if (button)
            button->UnsubscribeOpened(
                ChooseLimbButton::OpenedHandler(this, &LimbShopsHolder::OnOpened));
}

LimbShop* LimbShopsHolder::OpenedShop() const { return _openedShop.Get(); }

void LimbShopsHolder::OnOpened(LimbShop& shop, ChooseLimbButton& button) {
    if (&shop != _openedShop.Get()) {
        if (_openedShop) _openedShop->CloseShop();
        _openedShop = &shop;
    }
    for (std::size_t i = 0; i < _chooseLimbButtons.size(); ++i)
        if (_chooseLimbButtons[i].Get() == &button) {
            Store().SetInt(LAST_OPENED_SHOP_ID, static_cast<int>(i));
            return;
        }
}

void LimbShopsHolder::OpenByItself(ChooseLimbButton& button) {
    _openedShop = button.LimbShop();
    button.Open();
}

KeyValueStore& LimbShopsHolder::Store() const { return GetEngine().Get<KeyValueStore>(); }

}  // namespace lf
