/*
 * Follows the game's fight events: Fought with a walking monster swaps the rocket button for the
 * tutorial panel, and FoughtWon takes the panel away. A flying monster's fight leaves both
 * untouched.
 */
#include "game/ui/FightPanel.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"

namespace lf {

LF_REGISTER_COMPONENT(FightPanel);

void FightPanel::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_rocketLauncherButton", _rocketLauncherButton);
    f("_tutorialPanel", _tutorialPanel);
}

void FightPanel::Start() {
    if (_tutorialPanel) _tutorialPanel->SetActive(false);
}

void FightPanel::OnEnable() {
    if (!_game) return;
    _game->Fought.Subscribe(this, &FightPanel::OnFought);
    _game->FoughtWon.Subscribe(this, &FightPanel::OnFoughtWon);
}

void FightPanel::OnDisable() {
    if (!_game) return;
    _game->Fought.Unsubscribe(this, &FightPanel::OnFought);
    _game->FoughtWon.Unsubscribe(this, &FightPanel::OnFoughtWon);
}

void FightPanel::OnFought(bool isFlyMonster) {
    if (isFlyMonster) return;
    if (_rocketLauncherButton) _rocketLauncherButton->GetGameObject().SetActive(false);
    if (_tutorialPanel) _tutorialPanel->SetActive(true);
}

// Does not ask which kind of fight was won, as hiding a panel that was not shown changes nothing.
// The rocket button is not brought back here.
void FightPanel::OnFoughtWon() {
    if (_tutorialPanel) _tutorialPanel->SetActive(false);
}

}  // namespace lf
