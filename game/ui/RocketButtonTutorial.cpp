/*
 * Starts the rocket lesson when a Player enters this object's trigger and ends it on the
 * launcher's shot or the player's death. The entry holds the run, silences the robot's guns and
 * the tank's, and shows the rocket button; the shot lets the run and the guns go again. _player is
 * not among the fields but learned from the collider that enters, so shots and deaths before the
 * first entry do nothing here.
 */
#include "game/ui/RocketButtonTutorial.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/player/PlayerMover.h"
#include "game/ui/AnimatorRocketTutorialController.h"
#include "game/weapons/Machinegun.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/weapons/RocketLauncher.h"

namespace lf {

LF_REGISTER_COMPONENT(RocketButtonTutorial);

void RocketButtonTutorial::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_playerMover", _playerMover);
    f("_rocketLauncher", _rocketLauncher);
    f("_rocketLauncherButton", _rocketLauncherButton);
    f("_animator", _animator);
    f("_playerWeaponsHolder", _playerWeaponsHolder);
    f("_tankGun", _tankGun);
}

std::string RocketButtonTutorial::MissingReference() const {
    if (!_rocketLauncher) return "field \"_rocketLauncher\": not set, the lesson never starts";
    if (!_rocketLauncherButton) return "field \"_rocketLauncherButton\": not set, the lesson never starts";
    return {};
}

void RocketButtonTutorial::OnEnable() {
    if (_rocketLauncher) _rocketLauncher->Shooted().Subscribe(this, &RocketButtonTutorial::OnShooted);
    // Unset on the first enable. It matters when the component is enabled again after a robot has
    // entered, restoring what OnDisable dropped.
    if (_player) _player->Died.Subscribe(this, &RocketButtonTutorial::OnDied);
}

void RocketButtonTutorial::OnDisable() {
    if (_rocketLauncher) _rocketLauncher->Shooted().Unsubscribe(this, &RocketButtonTutorial::OnShooted);
    if (_player) _player->Died.Unsubscribe(this, &RocketButtonTutorial::OnDied);
}

void RocketButtonTutorial::OnTriggerEnter(Collider& other) {
    Player* player = other.GetGameObject().GetComponent<Player>();
    // Without the launcher and its button the lesson could never end.
    if (!player || !_rocketLauncher || !_rocketLauncherButton) return;
    // A second entry by the same robot would otherwise subscribe twice, and one by another robot
    // would leave the former's death able to end the new lesson.
    if (_player) _player->Died.Unsubscribe(this, &RocketButtonTutorial::OnDied);
    _player = player;
    _player->Died.Subscribe(this, &RocketButtonTutorial::OnDied);
    _isActive = true;
    _player->StopAnimation();
    if (_game) _game->StartRocketTutorial();
    if (_playerMover) _playerMover->StartTutorialMove();
    if (_playerWeaponsHolder) _playerWeaponsHolder->StopShooting();
    if (_tankGun) _tankGun->StopShooting();
    // The lesson waits for a rocket, so the button has to be on screen even if something put it
    // away before.
    _rocketLauncherButton->GetGameObject().SetActive(true);
    SetTrigger(AnimatorRocketTutorialController::StartTutorial);
}

// Every later shot runs this again: harmless, and the tank keeps firing back.
void RocketButtonTutorial::OnShooted() {
    // A rocket fired before a robot has entered must not start the guns or send the end trigger.
    if (!_player) return;
    _isActive = false;
    _player->StartAnimation();
    if (_game) _game->EndRocketTutorial();
    if (_playerMover) _playerMover->EndTutorialMove();
    if (_playerWeaponsHolder) _playerWeaponsHolder->StartShooting();
    if (_tankGun) _tankGun->StartShooting();
    SetTrigger(AnimatorRocketTutorialController::EndTutorial);
}

// A robot killed while it waits would leave the level, and the next one
// loaded after it, at half speed: the lesson ends with it.
void RocketButtonTutorial::OnDied(IDamageable&) {
    // A death before the lesson or after the shot leaves the game and the hint alone. During it
    // only those two are closed; movement, animation and both guns stay held.
    if (!_isActive) return;
    _isActive = false;
    if (_game) _game->EndRocketTutorial();
    SetTrigger(AnimatorRocketTutorialController::EndTutorial);
}

void RocketButtonTutorial::SetTrigger(const char* name) {
    if (_animator) _animator->SetTrigger(name);
}

}  // namespace lf
