#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/weapons/ListedTarget.h"

namespace lf {

class Collider;
class IDamageable;
class ITarget;
class Monster;
class MoverOptions;
class Player;
class PlayerWeaponsHolder;
class Weapon;

// The robot's sense of what it can shoot at. Every damageable target that
// enters its trigger volume is listed; it tells enemies they have been seen,
// gives each limb gun the listed target nearest to it, pays the robot the
// award of a listed target that dies, and answers the other parts' searches.
// When the fight begins the list holds the monster alone.
class TargetDetector : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    // Each returns null when nothing qualifies; none changes the list.
    ITarget* GetClosestTarget(Vector3 weaponPosition) const;
    ITarget* GetClosetEnemy(Vector3 weaponPosition) const;
    ITarget* GetEnemyTarget(Vector3 weaponPosition) const;
    ITarget* GetMaxHealthTarget(Vector3 weaponPosition) const;

    // In order of arrival; one damageable may be listed twice.
    const std::vector<ListedTarget>& Targets() const { return _targets; }

private:
    void AddFightTarget(Monster& monster);
    void ClearTargets();
    void LoseTargetForEnemy();
    void UpdateGunsTarget();
    void ApplyClosestTarget(Weapon& weapon);

    void OnDied(IDamageable& damageable);
    void OnFought(Monster& monster);
    void OnFell();
    void OnPlayerDied(IDamageable& damageable);

    // Written once over any list whose elements read as targets.
    template <class List>
    static ITarget* SearchClosest(Vector3 weaponPosition, const List& list);
    template <class List>
    ITarget* SearchClosestEnemy(Vector3 weaponPosition, const List& list) const;
    template <class List>
    ITarget* SearchEnemyTarget(Vector3 weaponPosition, const List& list) const;
    template <class List>
    static ITarget* SearchMaxHealthTarget(Vector3 weaponPosition, const List& list);

    // Subscribes to the damageable's death unless it is watched already.
    void Watch(IDamageable& damageable);

    Ref<Player> _player;
    Ref<PlayerWeaponsHolder> _playerWeapons;
    Ref<MoverOptions> _moverOptions;
    std::vector<ListedTarget> _targets;
    // Every damageable ever listed and not yet seen die, cleared ones too:
    // one subscription each, so a death pays once.
    std::vector<ListedTarget> _watched;
};

}  // namespace lf
