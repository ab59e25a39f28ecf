#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class IDamageable;
class Player;
class SceneChanger;

// The level's conductor: starts the level, counts the time played, declares
// the level won or lost, advances the saved level number and loads scenes.
class Game : public Behaviour {
public:
    static constexpr const char* CURRENT_LEVEL_ID = "CurrentLevelID";
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float TUTORIAL_TIME_SCALE = 0.5f;

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Game>& ops);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Read-outs. CurrentLevel goes to the store on every read.
    int CurrentLevel() const;
    int SpentTime() const;

    // Events, each raised only when it has subscribers.
    Event<> LevelStarted;
    Event<> LevelWon;
    Event<> LevelLost;
    Event<> LevelRestart;
    Event<> LevelMainMenu;
    // Payload: the monster flies.
    Event<bool> Fought;
    Event<> FoughtWon;
    Event<> RocketTutorialStarted;
    Event<> RocketTutorialEnded;
    Event<> GrenadeTutorialStarted;
    Event<> GrenadeTutorialEnded;
    Event<> AimTutorialStarted;
    Event<> AimTutorialEnded;

    void StartLevel();
    // Raises LevelWon before the saved number advances, so its subscribers
    // still read the level just won.
    void WinGame();
    void LoseGame();
    void Fight(bool isFlyMonster);
    void WinInBattle();
    void MainMenu();
    void NextLevel();
    void RestartLevel();
    void StartRocketTutorial();
    void EndRocketTutorial();
    void StartGrenadeTutorial();
    void EndGrenadeTutorial();
    void StartAimTutorial();
    void EndAimTutorial();

private:
    void OnDied(IDamageable& damageable);

    Ref<SceneChanger> _sceneChanger;
    Ref<Player> _player;
    float _spentTime = 0;
    bool _isPlaying = false;
};

}  // namespace lf
