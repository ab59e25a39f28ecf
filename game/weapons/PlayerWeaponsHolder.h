#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Player;
class Weapon;

// The robot's automatic weapons, started, stopped and aimed together. The
// guns stop when the robot wins.
class PlayerWeaponsHolder : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::size_t Count() const { return _automaticWeapons.size(); }
    const std::vector<Ref<Weapon>>& AutomaticWeapons() const { return _automaticWeapons; }
    // The caller keeps index below Count; an unset entry reads null.
    Weapon* GetWeapon(std::size_t index) const;

    void StartShooting();
    void StopShooting();

private:
    std::vector<Ref<Weapon>> _automaticWeapons;
    Ref<Player> _player;
};

}  // namespace lf
