#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Game;
class IDamageable;
class Monster;
class Player;
class Transform;

// The fight trigger across the track in front of the monster: the robot
// walks in, goes to its place, and after a pause both sides fight. The
// robot's death makes the monster win; the monster's sends the robot on.
class Fight final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine StartFight(Ref<Player> player, float delayTime);
    void OnPlayerDied(IDamageable& damageable);
    void OnMonsterDisabled();
    // The battle is won: the robot walks on.
    void WalkOn();

    Ref<Monster> _monster;
    Ref<Game> _game;
    Ref<Transform> _targetPlayerPosition;
    float _delayTime = 0;
    bool _isFlyMonster = false;
    Ref<Player> _player;
    bool _won = false;
};

}  // namespace lf
