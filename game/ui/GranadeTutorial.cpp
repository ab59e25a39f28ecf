/*
 * Runs the grenade lesson between two events of the launch gun: TutorialShowed holds the robot,
 * its animation and its guns, and TutorialEnded lets them go. The player's death is a third way
 * out, which closes only the game's side of the lesson. _isActive tells that handler whether a
 * lesson is running.
 */
#include "game/ui/GranadeTutorial.h"

#include "engine/core/GameObject.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/player/PlayerMover.h"
#include "game/ui/TapGrenadeTutorialTarget.h"
#include "game/weapons/GrenadeBullet.h"
#include "game/weapons/LaunchGrenadeGun.h"
#include "game/weapons/PlayerWeaponsHolder.h"

namespace lf {

LF_REGISTER_COMPONENT(GranadeTutorial);

void GranadeTutorial::Fields(FieldVisitor& f) {
    f("_playerMover", _playerMover);
    f("_playerWeaponsHolder", _playerWeaponsHolder);
    f("_launchGrenadeGun", _launchGrenadeGun);
    f("_player", _player);
    f("_tapGrenadeTutorialTarget", _tapGrenadeTutorialTarget);
    f("_rocketgunButton", _rocketgunButton);
}

std::string GranadeTutorial::MissingReference() const {
    // Only the gun is reported, since it raises both events; the steps of the other references are
    // skipped when unset.
    if (!_launchGrenadeGun) return "field \"_launchGrenadeGun\": not set, the lesson never starts";
    return {};
}

void GranadeTutorial::OnEnable() {
    if (_launchGrenadeGun) {
        _launchGrenadeGun->TutorialShowed.Subscribe(this, &GranadeTutorial::OnTutorialShowed);
        _launchGrenadeGun->TutorialEnded.Subscribe(this, &GranadeTutorial::OnTutorialEnded);
    }
    if (_player) _player->Died.Subscribe(this, &GranadeTutorial::OnDied);
}

void GranadeTutorial::OnDisable() {
    if (_launchGrenadeGun) {
        _launchGrenadeGun->TutorialShowed.Unsubscribe(this, &GranadeTutorial::OnTutorialShowed);
        _launchGrenadeGun->TutorialEnded.Unsubscribe(this, &GranadeTutorial::OnTutorialEnded);
    }
    if (_player) _player->Died.Unsubscribe(this, &GranadeTutorial::OnDied);
}

void GranadeTutorial::OnTutorialShowed() {
    _isActive = true;
    // The gun may have no tutorial bullet to give: the pointer is then left without a new target,
    // and the rest of the lesson still starts.
    if (_tapGrenadeTutorialTarget)
        if (GrenadeBullet* grenade = _launchGrenadeGun->TutorialBullet())
            _tapGrenadeTutorialTarget->SetTarget(grenade->GetGameObject());
    if (_player) _player->StopAnimation();
    if (_playerWeaponsHolder) _playerWeaponsHolder->StopShooting();
    // The game is reached through the gun, as this component has no field for it. The gun itself
    // needs no check here, because this handler is subscribed only when it is set.
    if (Game* game = _launchGrenadeGun->Game()) game->StartGrenadeTutorial();
    if (_playerMover) _playerMover->StartTutorialMove();
    if (_rocketgunButton) _rocketgunButton->SetActive(false);
}

void GranadeTutorial::OnTutorialEnded() {
    _isActive = false;
    if (_player) _player->StartAnimation();
    if (Game* game = _launchGrenadeGun->Game()) game->EndGrenadeTutorial();
    if (_playerMover) _playerMover->EndTutorialMove();
    if (_playerWeaponsHolder) _playerWeaponsHolder->StartShooting();
    if (_rocketgunButton) _rocketgunButton->SetActive(true);
}

// The death detonates the waiting grenade without ending its tutorial: the
// lesson ends here instead, so time does not stay slowed into the next level.
void GranadeTutorial::OnDied(IDamageable&) {
    // A death before the lesson or after the tap finds the flag false and must not end it a second
    // time. Animation, guns and button are left as they are for a dead robot.
    if (!_isActive) return;
    _isActive = false;
    if (Game* game = _launchGrenadeGun->Game()) game->EndGrenadeTutorial();
}

}  // namespace lf
