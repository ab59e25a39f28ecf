/*
 * Runs the course of a level: it starts the player, counts playing time, announces wins and
 * losses, and asks the scene changer for the next scene. Other parts call its operations and
 * listen to its events, without Game knowing who they are. Progress lives in the key-value store,
 * so the level number carries over when a scene is replaced.
 */
#include "game/core/Game.h"

#include "engine/core/Engine.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SceneChanger.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(Game);

void Game::Fields(FieldVisitor& f) {
    f("_sceneChanger", _sceneChanger);
    f("_player", _player);
}

void Game::Operations(OperationList<Game>& ops) {
    ops("StartLevel", &Game::StartLevel);
    ops("WinGame", &Game::WinGame);
    ops("LoseGame", &Game::LoseGame);
    ops("Fight", &Game::Fight);
    ops("WinInBattle", &Game::WinInBattle);
    ops("MainMenu", &Game::MainMenu);
    ops("NextLevel", &Game::NextLevel);
    ops("RestartLevel", &Game::RestartLevel);
    ops("StartRocketTutorial", &Game::StartRocketTutorial);
    ops("EndRocketTutorial", &Game::EndRocketTutorial);
    ops("StartGrenadeTutorial", &Game::StartGrenadeTutorial);
    ops("EndGrenadeTutorial", &Game::EndGrenadeTutorial);
    ops("StartAimTutorial", &Game::StartAimTutorial);
    ops("EndAimTutorial", &Game::EndAimTutorial);
}

void Game::OnEnable() {
    // The player's death reaches OnDied through this subscription; without a player, a loss comes
    // only through LoseGame.
    if (_player) _player->Died.Subscribe(this, &Game::OnDied);
}

void Game::OnDisable() {
    if (_player) _player->Died.Unsubscribe(this, &Game::OnDied);
}

void Game::Start() { GetEngine().GetTime().SetTargetFrameRate(TARGET_FRAME_RATE); }

void Game::Update() {
    // DeltaTime follows the time scale, so seconds spent in a slowed tutorial count for less than
    // real ones.
    if (_isPlaying) _spentTime += GetEngine().GetTime().DeltaTime();
}

int Game::CurrentLevel() const {
    // A store with no saved level means level 1.
    return GetEngine().Get<KeyValueStore>().GetInt(CURRENT_LEVEL_ID, 1);
}

// The cast drops the fraction: 59.9 seconds reads as 59.
int Game::SpentTime() const { return static_cast<int>(_spentTime); }

void Game::StartLevel() {
    _isPlaying = true;
    // Without its robot the level cannot start, so nobody hears that it did.
    if (!_player) return;
    // The player starts first, so listeners to LevelStarted find it already under way.
    _player->StartLevel();
    LevelStarted.Raise();
}

void Game::WinGame() {
    _isPlaying = false;
    LevelWon.Raise();
    // Stored after the event so that listeners still read the finished level. Winning level 1
    // stores 2, which NextLevel then loads. Each call advances the level by one, so a win must be
    // announced once.
    GetEngine().Get<KeyValueStore>().SetInt(CURRENT_LEVEL_ID, CurrentLevel() + 1);
}

void Game::LoseGame() {
    _isPlaying = false;
    LevelLost.Raise();
}

// Has the same effect as LoseGame; the argument is ignored because the only subscription is to
// this player.
void Game::OnDied(IDamageable&) {
    _isPlaying = false;
    LevelLost.Raise();
}

void Game::Fight(bool isFlyMonster) { Fought.Raise(isFlyMonster); }

void Game::WinInBattle() { FoughtWon.Raise(); }

void Game::MainMenu() { LevelMainMenu.Raise(); }

void Game::NextLevel() {
    if (_sceneChanger) _sceneChanger->LoadLevel(CurrentLevel());
}

void Game::RestartLevel() {
    // Raised before the load is requested, so listeners hear of the restart first. The level
    // number is unchanged, so the same level is loaded.
    LevelRestart.Raise();
    if (_sceneChanger) _sceneChanger->LoadLevel(CurrentLevel());
}

void Game::StartRocketTutorial() {
    GetEngine().GetTime().SetTimeScale(TUTORIAL_TIME_SCALE);
    RocketTutorialStarted.Raise();
}

void Game::EndRocketTutorial() {
    // Sets normal speed outright instead of restoring an earlier scale, so ending a tutorial also
    // cancels any other slowdown.
    GetEngine().GetTime().SetTimeScale(1);
    RocketTutorialEnded.Raise();
}

void Game::StartGrenadeTutorial() {
    GetEngine().GetTime().SetTimeScale(TUTORIAL_TIME_SCALE);
    GrenadeTutorialStarted.Raise();
}

void Game::EndGrenadeTutorial() {
    GetEngine().GetTime().SetTimeScale(1);
    GrenadeTutorialEnded.Raise();
}

// Unlike the rocket and grenade tutorials, this one leaves the time scale alone.
void Game::StartAimTutorial() { AimTutorialStarted.Raise(); }

void Game::EndAimTutorial() { AimTutorialEnded.Raise(); }

}  // namespace lf
