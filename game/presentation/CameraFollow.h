#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Game;
class TimelinePlayer;
class VirtualCamera;

// Which of the level's three cameras is live: the menu camera in the garage,
// the game camera once the menu sequence has played, the fight camera during
// a fight with a ground monster, the game camera again after the fight
// sequence of a won fight.
class CameraFollow : public Behaviour {
public:
    // The fight camera's place on its track for the fight.
    static constexpr float FIGHT_TRACK_POSITION = 2;

    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool IsFlyMonster() const { return _isFlyMonster; }

private:
    void OnLevelStarted();
    void OnFought(bool isFlyMonster);
    void OnFoughtWon();
    // Plays the sequence and makes `camera` live once it has run its length.
    void PlayThenSwitch(TimelinePlayer* sequence, VirtualCamera* camera);
    Routine SwitchCamera(Ref<VirtualCamera> camera, float time);

    Ref<Game> _game;
    Ref<VirtualCamera> _menuCamera;
    Ref<VirtualCamera> _gameCamera;
    Ref<VirtualCamera> _fightCamera;
    Ref<TimelinePlayer> _menuSequence;
    Ref<TimelinePlayer> _fightSequence;
    bool _isFlyMonster = false;
};

}  // namespace lf
