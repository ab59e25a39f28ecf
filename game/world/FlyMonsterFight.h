#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Ahriman;
class Game;
class Monster;
class Player;

// The flying monster's cue: it takes off when the fight is announced and
// opens fire on the robot once the robot's fight begins.
class FlyMonsterFight final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFightAnnounced(bool isFlyMonster);
    void OnPlayerFought(Monster& monster);

    Ref<Ahriman> _ahriman;
    Ref<Game> _game;
    Ref<Player> _player;
};

}  // namespace lf
