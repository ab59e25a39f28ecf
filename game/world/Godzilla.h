#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/world/Monster.h"

namespace lf {

class IShooteable;
class Weapon;

// The ground monster: its blows are the fire of its power weapon.
class Godzilla final : public Monster {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;

    IShooteable* Weapon() const;

    // Relayed from the weapon; nothing in the game listens.
    Event<> Shooted;

private:
    void OnShooted();

    Ref<lf::Weapon> _weapon;
};

}  // namespace lf
