#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TemplateRef.h"
#include "game/weapons/Weapon.h"

namespace lf {

class Game;
class GrenadeBullet;
class IDamageable;
class Monster;
class Player;

// A launcher that fires grenades at the robot on a cooldown from the level's
// start until the robot dies or turns to the boss fight. A tutorial launcher
// fires one grenade only, which waits near the robot for its tap.
class LaunchGrenadeGun final : public Weapon {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    std::string MissingReference() const override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Event<>& Shooted() override { return _shooted; }
    void Shoot() override;

    lf::Game* Game() const { return _game.Get(); }
    GrenadeBullet* TutorialBullet() const { return _tutorialBullet.Get(); }

    Event<> TutorialShowed;
    Event<> TutorialEnded;

private:
    void OnLevelStarted();
    void OnFought(Monster&);
    void OnPrepeared(Transform&, Monster&, bool);
    void OnDied(IDamageable&);
    void OnBulletTutorialShowed();
    void OnBulletTutorialEnded();

    Ref<lf::Game> _game;
    Ref<Player> _player;
    float _cooldownTime = 0;
    TemplateRef _bullet;
    std::vector<Ref<Transform>> _spawnPoints;
    bool _isTutorial = false;
    float _shootingTimer = 0;
    bool _canShoot = true;
    Ref<GrenadeBullet> _tutorialBullet;
    Event<> _shooted;
};

}  // namespace lf
