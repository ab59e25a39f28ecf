/*
 * Spawns grenades on a timer that runs from the level-start event until the player's Fought,
 * Prepeared or Died event. Update advances the timer and calls Shoot, which copies the template at
 * a random spawn point and hands the grenade the player and the tutorial flag. A tutorial shot
 * also lowers _canShoot, which makes the next Update stop the shooting. That grenade's two events
 * then come back to the handlers here, which pass them on through this class's own TutorialShowed
 * and TutorialEnded.
 */
#include "game/weapons/LaunchGrenadeGun.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/weapons/GrenadeBullet.h"

namespace lf {

LF_REGISTER_COMPONENT(LaunchGrenadeGun);

void LaunchGrenadeGun::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_player", _player);
    f("_cooldownTime", _cooldownTime, Min{0});
    f("_bullet", _bullet);
    f("_spawnPoints", _spawnPoints);
    f("_isTutorial", _isTutorial);
}

std::string LaunchGrenadeGun::Check() const {
    // An unset template passes, since MissingReference reports that. The component has to be on
    // the root because Shoot looks for it on the root of the copy.
    if (const Template* t = _bullet.Get(); t && !t->root->GetComponent<GrenadeBullet>())
        return "field \"_bullet\": " + _bullet.Path() + " has no grenade at its root";
    return {};
}

std::string LaunchGrenadeGun::MissingReference() const {
    if (!_player) return "field \"_player\": not set, the launcher does not fire";
    if (!_bullet) return "field \"_bullet\": not set, the launcher does not fire";
    if (_spawnPoints.empty()) return "field \"_spawnPoints\": empty, the launcher does not fire";
    return {};
}

void LaunchGrenadeGun::OnEnable() {
    // OnLevelStarted is the one place in this class that starts the shooting, so without _game
    // something else must call StartShooting.
    if (_game) _game->LevelStarted.Subscribe(this, &LaunchGrenadeGun::OnLevelStarted);
    if (!_player) return;
    _player->Fought.Subscribe(this, &LaunchGrenadeGun::OnFought);
    _player->Prepeared.Subscribe(this, &LaunchGrenadeGun::OnPrepeared);
    _player->Died.Subscribe(this, &LaunchGrenadeGun::OnDied);
}

void LaunchGrenadeGun::OnDisable() {
    if (_game) _game->LevelStarted.Unsubscribe(this, &LaunchGrenadeGun::OnLevelStarted);
    if (!_player) return;
    _player->Fought.Unsubscribe(this, &LaunchGrenadeGun::OnFought);
    _player->Prepeared.Unsubscribe(this, &LaunchGrenadeGun::OnPrepeared);
    _player->Died.Unsubscribe(this, &LaunchGrenadeGun::OnDied);
}

void LaunchGrenadeGun::Update() {
    if (!IsShooting()) return;
    if (!_player || _player->IsDied() || !_canShoot) {
        StopShooting();
        return;
    }
    // The timer is tested before the frame time is added. With a cooldown of 2 and frames of 0.5
    // it reads 0, 0.5, 1, 1.5 and 2, so the first grenade leaves in the fifth frame and the next
    // one four frames later.
    if (_shootingTimer >= _cooldownTime) {
        Shoot();
        _shootingTimer = 0;
    }
    _shootingTimer += GetEngine().GetTime().DeltaTime();
}

void LaunchGrenadeGun::Shoot() {
    if (!_player || !_bullet || _spawnPoints.empty()) return;
    const int count = static_cast<int>(_spawnPoints.size());
    // The index holds only while Range leaves out its upper bound, count.
    const Transform* point = _spawnPoints[static_cast<std::size_t>(
                                              GetEngine().GetRandom().Range(0, count))]
                                 .Get();
    // An unset entry in the list still fires, from the launcher's own place and rotation.
    const Transform& from = point ? *point : GetTransform();
    GameObject* copy = Instantiate(_bullet, from.Position(), from.Rotation());
    GrenadeBullet* grenade = copy ? copy->GetComponent<GrenadeBullet>() : nullptr;
    if (!grenade) return;
    grenade->Init(*_player, _isTutorial);
    if (_isTutorial) {
        // Init has read the flag by now, so clearing it makes later grenades ordinary ones.
        // _canShoot holds them back until this grenade's tutorial ends.
        _canShoot = false;
        _isTutorial = false;
        _tutorialBullet = grenade;
        grenade->TutorialShowed.Subscribe(this, &LaunchGrenadeGun::OnBulletTutorialShowed);
        grenade->TutorialEnded.Subscribe(this, &LaunchGrenadeGun::OnBulletTutorialEnded);
    }
    _shooted.Raise();
}

void LaunchGrenadeGun::OnLevelStarted() { StartShooting(); }

void LaunchGrenadeGun::OnFought(Monster&) { StopShooting(); }

void LaunchGrenadeGun::OnPrepeared(Transform&, Monster&, bool) { StopShooting(); }

void LaunchGrenadeGun::OnDied(IDamageable&) { StopShooting(); }

void LaunchGrenadeGun::OnBulletTutorialShowed() {
    TutorialShowed.Raise();
    // Dropping the subscription here passes the signal on once per tutorial grenade.
    if (_tutorialBullet)
        _tutorialBullet->TutorialShowed.Unsubscribe(this, &LaunchGrenadeGun::OnBulletTutorialShowed);
}

void LaunchGrenadeGun::OnBulletTutorialEnded() {
    // The block is lifted before the event goes out, so a subscriber that calls StartShooting is
    // not stopped again by the next Update. Lifting it does not restart the shooting by itself.
    _canShoot = true;
    TutorialEnded.Raise();
    if (_tutorialBullet)
        _tutorialBullet->TutorialEnded.Unsubscribe(this, &LaunchGrenadeGun::OnBulletTutorialEnded);
}

}  // namespace lf
