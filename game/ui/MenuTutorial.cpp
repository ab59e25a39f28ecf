/*
 * Decides in Awake, from the stored TUTORIAL value, whether the first-assembly lesson runs, and
 * either shows it or disables itself. While enabled it moves an animator along by triggers:
 * opening a shop fires "SelectLimb", choosing legs "BodyButton", choosing a body "Battle". The
 * black panel goes with it, catching touches once a shop opens and letting them through after a
 * choice. The start of the level ends the lesson through Hide.
 */
#include "game/ui/MenuTutorial.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/garage/BodyButton.h"
#include "game/garage/LegButton.h"
#include "game/garage/RobotBuilder.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuTutorial);

namespace {

// The widget on the shop button's own object, not the one it was given to
// listen to.
void SetInteractable(const ChooseLimbButton* shopButton, bool interactable) {
    if (!shopButton) return;
    if (Button* button = shopButton->GetGameObject().GetComponent<Button>())
        button->SetInteractable(interactable);
}

}  // namespace

void MenuTutorial::Fields(FieldVisitor& f) {
    f("_animator", _animator);
    f("_game", _game);
    f("_menuTutorial", _menuTutorial);
    f("_blackPanel", _blackPanel);
    f("_robotBuilder", _robotBuilder);
    f("_legButton", _legButton);
    f("_bodyButton", _bodyButton);
    f("_otherButtons", _otherButtons);
}

void MenuTutorial::Operations(OperationList<MenuTutorial>& ops) {
    ops("BlockOtherButton", &MenuTutorial::BlockOtherButton);
    ops("UnlockOtherButton", &MenuTutorial::UnlockOtherButton);
    ops("SaveTutorialValue", &MenuTutorial::SaveTutorialValue);
}

void MenuTutorial::Awake() {
    // The running value is also the default, so a store with no entry yet compares 1 with 1 and
    // shows the lesson, while a stored 0 hides it.
    if (GetEngine().Get<KeyValueStore>().GetInt(TUTORIAL, _tutorialValue) == _tutorialValue)
        Show();
    else
        Hide();  // disabled before it is ever enabled: it hears nothing
}

void MenuTutorial::OnEnable() {
    // One handler serves both buttons. OnDisable builds it anew from the same object and method to
    // remove it, so the two places must stay alike.
    const ChooseLimbButton::OpenedHandler opened(this, &MenuTutorial::OnShopOpened);
    if (_game) _game->LevelStarted.Subscribe(this, &MenuTutorial::OnLevelStarted);
    if (_robotBuilder) {
        _robotBuilder->LegSelected.Subscribe(this, &MenuTutorial::OnLegSelected);
        _robotBuilder->BodySelected.Subscribe(this, &MenuTutorial::OnBodySelected);
    }
    if (_legButton) _legButton->SubscribeOpened(opened);
    if (_bodyButton) _bodyButton->SubscribeOpened(opened);
}

void MenuTutorial::OnDisable() {
    const ChooseLimbButton::OpenedHandler opened(this, &MenuTutorial::OnShopOpened);
    if (_game) _game->LevelStarted.Unsubscribe(this, &MenuTutorial::OnLevelStarted);
    if (_robotBuilder) {
        _robotBuilder->LegSelected.Unsubscribe(this, &MenuTutorial::OnLegSelected);
        _robotBuilder->BodySelected.Unsubscribe(this, &MenuTutorial::OnBodySelected);
    }
    if (_legButton) _legButton->UnsubscribeOpened(opened);
    if (_bodyButton) _bodyButton->UnsubscribeOpened(opened);
}

void MenuTutorial::BlockOtherButton() {
    if (_blackPanel) _blackPanel->SetRaycastTarget(true);
}

void MenuTutorial::UnlockOtherButton() {
    if (_blackPanel) _blackPanel->SetRaycastTarget(false);
}

void MenuTutorial::SaveTutorialValue(int value) {
    GetEngine().Get<KeyValueStore>().SetInt(TUTORIAL, value);
}

void MenuTutorial::Show() {
    if (_animator) _animator->SetEnabled(true);
    if (_menuTutorial) _menuTutorial->SetActive(true);
    if (_blackPanel) _blackPanel->GetGameObject().SetActive(true);
}

void MenuTutorial::Hide() {
    // Undoes the locks that OnLegSelected and OnBodySelected put on the shop buttons, which would
    // otherwise outlast the lesson.
    SetShopButtonsInteractable(true);
    if (_menuTutorial) _menuTutorial->SetActive(false);
    if (_blackPanel) _blackPanel->GetGameObject().SetActive(false);
    if (_animator) _animator->SetEnabled(false);
    // For a component already enabled this leads to OnDisable, which drops the subscriptions, so
    // later choices no longer move the hand.
    SetEnabled(false);
}

void MenuTutorial::OnShopOpened(LimbShop&, ChooseLimbButton&) {
    SetTrigger("SelectLimb");
    BlockOtherButton();
}

void MenuTutorial::OnLegSelected() {
    SetTrigger("BodyButton");
    UnlockOtherButton();
    // Reopening the leg shop would fire "SelectLimb" again and take the hand back a step, so its
    // button is locked.
    SetInteractable(_legButton.Get(), false);
}

void MenuTutorial::OnBodySelected() {
    SetTrigger("Battle");
    // Saved as soon as a body is worn, not when the level starts: leaving the garage in between
    // does not bring the lesson back.
    SaveTutorialValue(_withoutTutorialValue);
    UnlockOtherButton();
    // The battle button unlocks on the same event: the only way on is the level.
    SetShopButtonsInteractable(false);
}

void MenuTutorial::OnLevelStarted() { Hide(); }

void MenuTutorial::SetTrigger(const char* name) {
    if (_animator) _animator->SetTrigger(name);
}

void MenuTutorial::SetShopButtonsInteractable(bool interactable) {
    // Unset entries, and buttons without a Button widget on their own object, are skipped by the
    // helper above.
    for (const auto& button : _otherButtons) SetInteractable(button.Get(), interactable);
    SetInteractable(_legButton.Get(), interactable);
    SetInteractable(_bodyButton.Get(), interactable);
}

}  // namespace lf
