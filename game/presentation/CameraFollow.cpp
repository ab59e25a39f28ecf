/*
 * Moves the live camera along with the game's events. OnEnable subscribes to the game and
 * registers the cameras with the shared CameraSwitcher; Start then makes the menu camera live. A
 * level start or a won ground fight plays a sequence and switches to the game camera when its
 * length has passed, while the start of a ground fight switches to the fight camera directly.
 * Fights with a flying monster switch nothing.
 */
#include "game/presentation/CameraFollow.h"

#include "engine/graphics/TimelinePlayer.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/reflection/FieldVisitor.h"
#include "game/core/Game.h"
#include "game/presentation/CameraSwitcher.h"

namespace lf {

LF_REGISTER_COMPONENT(CameraFollow);

namespace {

void RegisterIfSet(const Ref<VirtualCamera>& camera) {
    if (camera) CameraSwitcher::Register(*camera);
}

void UnregisterIfSet(const Ref<VirtualCamera>& camera) {
    if (camera) CameraSwitcher::Unregister(*camera);
}

}  // namespace

void CameraFollow::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_menuCamera", _menuCamera);
    f("_gameCamera", _gameCamera);
    f("_fightCamera", _fightCamera);
    f("_menuSequence", _menuSequence);
    f("_fightSequence", _fightSequence);
}

std::string CameraFollow::MissingReference() const {
    if (!_game) return "field \"_game\": not set, the cameras never switch";
    if (!_menuCamera) return "field \"_menuCamera\": not set, the garage has no camera";
    if (!_gameCamera) return "field \"_gameCamera\": not set, the run keeps the garage camera";
    if (!_fightCamera) return "field \"_fightCamera\": not set, the fight keeps the game camera";
    if (!_menuSequence) return "field \"_menuSequence\": not set, the run camera cuts in at once";
    if (!_fightSequence) return "field \"_fightSequence\": not set, the run camera cuts in at once";
    return {};
}

void CameraFollow::OnEnable() {
    if (_game) {
        _game->LevelStarted.Subscribe(this, &CameraFollow::OnLevelStarted);
        _game->Fought.Subscribe(this, &CameraFollow::OnFought);
        _game->FoughtWon.Subscribe(this, &CameraFollow::OnFoughtWon);
    }
    // The switcher lowers only registered cameras, so those that are set must be in its list
    // before Start makes the first switch.
    RegisterIfSet(_fightCamera);
    RegisterIfSet(_gameCamera);
    RegisterIfSet(_menuCamera);
}

void CameraFollow::OnDisable() {
    if (_game) {
        _game->LevelStarted.Unsubscribe(this, &CameraFollow::OnLevelStarted);
        _game->Fought.Unsubscribe(this, &CameraFollow::OnFought);
        _game->FoughtWon.Unsubscribe(this, &CameraFollow::OnFoughtWon);
    }
    // The registry is static and would keep these entries after the component goes.
    UnregisterIfSet(_menuCamera);
    UnregisterIfSet(_gameCamera);
    UnregisterIfSet(_fightCamera);
}

void CameraFollow::Start() {
    if (!_menuCamera) return;
    _menuCamera->SetPathPosition(0);
    CameraSwitcher::SwitchCamera(*_menuCamera);
}

void CameraFollow::OnLevelStarted() { PlayThenSwitch(_menuSequence.Get(), _gameCamera.Get()); }

void CameraFollow::OnFought(bool isFlyMonster) {
    if (!isFlyMonster && _fightCamera) {
        CameraSwitcher::SwitchCamera(*_fightCamera);
        _fightCamera->SetPathPosition(FIGHT_TRACK_POSITION);
    }
    // Kept because FoughtWon carries no monster kind; OnFoughtWon reads it to skip the switch
    // back.
    _isFlyMonster = isFlyMonster;
}

void CameraFollow::OnFoughtWon() {
    if (_isFlyMonster) return;
    PlayThenSwitch(_fightSequence.Get(), _gameCamera.Get());
}

void CameraFollow::PlayThenSwitch(TimelinePlayer* sequence, VirtualCamera* camera) {
    float time = 0;
    if (sequence) {
        sequence->Play();
        time = sequence->Duration();
    }
    // Without a sequence the wait is 0 seconds.
    StartRoutine(SwitchCamera(camera, time));
}

// The camera is held as a Ref across the wait, so one destroyed meanwhile reads null and no switch
// is made.
Routine CameraFollow::SwitchCamera(Ref<VirtualCamera> camera, float time) {
    co_await WaitSeconds(time);
    if (camera) CameraSwitcher::SwitchCamera(*camera);
}

}  // namespace lf
