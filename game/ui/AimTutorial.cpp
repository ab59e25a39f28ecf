#include "game/ui/AimTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/player/DownMover.h"
#include "game/player/Player.h"
#include "game/player/PlayerMover.h"
#include "game/weapons/AimShooting.h"
#include "game/weapons/PlayerWeaponsHolder.h"

namespace lf {

LF_REGISTER_COMPONENT(AimTutorial);

void AimTutorial::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_player", _player);
    f("_playerMover", _playerMover);
    f("_downMover", _downMover);
    f("_playerWeaponsHolder", _playerWeaponsHolder);
    f("_rocketLauncherButton", _rocketLauncherButton);
    f("_aimShooting", _aimShooting);
}

std::string AimTutorial::MissingReference() const {
    if (!_player) return "field \"_player\": not set, the lesson never starts";
    if (!_downMover) return "field \"_downMover\": not set, the lesson never starts";
    if (!_aimShooting) return "field \"_aimShooting\": not set, the lesson never starts";
    return {};
}

void AimTutorial::OnEnable() {
    if (_downMover) _downMover->Landed.Subscribe(this, &AimTutorial::OnLanded);
    if (_aimShooting) _aimShooting->Shooted.Subscribe(this, &AimTutorial::OnShooted);
    if (_player) _player->Died.Subscribe(this, &AimTutorial::OnDied);
}

void AimTutorial::OnDisable() {
    if (_downMover) _downMover->Landed.Unsubscribe(this, &AimTutorial::OnLanded);
    if (_aimShooting) _aimShooting->Shooted.Unsubscribe(this, &AimTutorial::OnShooted);
    if (_player) _player->Died.Unsubscribe(this, &AimTutorial::OnDied);
}

// Every physics step of the landing comes here; each holds the robot again.
void AimTutorial::OnLanded() {
    // Outside an aiming level no drag ever aims, so the lesson could never
    // end and the robot would stand there for good.
    if (!_player || !_player->IsAiming() || !_aimShooting) return;
    _isActive = true;
    if (_game) _game->StartAimTutorial();
    _player->StopAnimation();
    if (_playerMover) _playerMover->StartTutorialMove();
    if (_playerWeaponsHolder) _playerWeaponsHolder->StopShooting();
    if (_rocketLauncherButton) _rocketLauncherButton->GetGameObject().SetActive(false);
}

// Every aiming step comes here; only the first ends the lesson. Running the
// end again would bring the rocket button back in a fight that hid it.
void AimTutorial::OnShooted() {
    if (!_isActive) return;
    _isActive = false;
    if (_game) _game->EndAimTutorial();
    if (_player) _player->StartAnimation();
    if (_playerMover) _playerMover->EndTutorialMove();
    if (_playerWeaponsHolder) _playerWeaponsHolder->StartShooting();
    if (_rocketLauncherButton) _rocketLauncherButton->GetGameObject().SetActive(true);
}

// The hint would otherwise stay over the loss screen.
void AimTutorial::OnDied(IDamageable&) {
    if (!_isActive) return;
    _isActive = false;
    if (_game) _game->EndAimTutorial();
}

}  // namespace lf
