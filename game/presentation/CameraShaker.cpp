/*
 * Drives the noise gain of one virtual camera. Event handlers pass an intensity and a time to
 * ShakeCamera, which sets the full gain at once and starts a countdown; Update then lowers the
 * gain towards 0 as the countdown runs. There is a single shake at a time, and a new one replaces
 * the old. While _isRocket is set, gun shots start no shake.
 */
#include "game/presentation/CameraShaker.h"

#include "engine/core/Engine.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/FieldVisitor.h"
#include "game/player/DownMover.h"
#include "game/player/Player.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/weapons/Weapon.h"

namespace lf {

LF_REGISTER_COMPONENT(CameraShaker);

void CameraShaker::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_virtualCamera", _virtualCamera);
    f("_downMover", _downMover);
    f("_playerWeapons", _playerWeapons);
    f("_rocketLauncher", _rocketLauncher);
    f("_highIntensity", _highIntensity, Min{0});
    f("_longTime", _longTime, Min{0});
    f("_lowIntensity", _lowIntensity, Min{0});
    f("_shortTime", _shortTime, Min{0});
}

std::string CameraShaker::MissingReference() const {
    if (!_virtualCamera) return "field \"_virtualCamera\": not set, nothing shakes";
    if (!_player) return "field \"_player\": not set, hits do not shake the camera";
    if (!_downMover) return "field \"_downMover\": not set, landings do not shake the camera";
    if (!_playerWeapons) return "field \"_playerWeapons\": not set, gun shots do not shake the camera";
    // An unset _rocketLauncher is not reported; InitGuns skips it.
    return {};
}

CameraNoise* CameraShaker::Noise() const {
    return _virtualCamera ? &_virtualCamera->Noise() : nullptr;
}

void CameraShaker::OnEnable() {
    if (_downMover) _downMover->Landed.Subscribe(this, &CameraShaker::OnLanded);
    InitGuns();
}

void CameraShaker::InitGuns() {
    if (_playerWeapons) {
        for (std::size_t i = 0; i < _playerWeapons->Count(); ++i) {
            Weapon* weapon = _playerWeapons->GetWeapon(i);
            // Kept so that OnDisable can unsubscribe from these same weapons without asking the
            // holder again.
            _weapons.emplace_back(weapon);
            if (weapon) weapon->Shooted().Subscribe(this, &CameraShaker::OnShooted);
        }
    }
    if (_rocketLauncher)
        _rocketLauncher->Shooted().Subscribe(this, &CameraShaker::OnRocketLauncherShooted);
    if (_player) _player->DamageTook.Subscribe(this, &CameraShaker::OnDamageTook);
}

void CameraShaker::OnDisable() {
    if (_rocketLauncher)
        _rocketLauncher->Shooted().Unsubscribe(this, &CameraShaker::OnRocketLauncherShooted);
    if (_downMover) _downMover->Landed.Unsubscribe(this, &CameraShaker::OnLanded);
    for (const auto& weapon : _weapons)
        if (weapon) weapon->Shooted().Unsubscribe(this, &CameraShaker::OnShooted);
    if (_player) _player->DamageTook.Unsubscribe(this, &CameraShaker::OnDamageTook);
}

// The new intensity and time are taken over even when the running shake is stronger or longer.
void CameraShaker::ShakeCamera(float intensity, float time) {
    if (CameraNoise* noise = Noise()) noise->gain = intensity;
    _shakeTimerTotal = time;
    _startingIntensity = intensity;
    _shakeTimer = time;
}

void CameraShaker::OnShooted() {
    if (_isRocket) return;
    ShakeCamera(_lowIntensity, _shortTime);
}

void CameraShaker::OnLanded() { ShakeCamera(_highIntensity, _longTime); }

// Does not set _isRocket, so unless a rocket has set it, the next gun shot replaces this shake.
void CameraShaker::OnDamageTook() { ShakeHightIntencity(); }

void CameraShaker::OnRocketLauncherShooted() {
    _isRocket = true;
    ShakeHightIntencity();
}

void CameraShaker::ShakeHightIntencity() {
    ShakeCamera(_highIntensity, _longTime);
    StartRoutine(WaitRocketLauncherShaking(_longTime));
}

Routine CameraShaker::WaitRocketLauncherShaking(float time) {
    co_await WaitSeconds(time);
    _isRocket = false;
}

void CameraShaker::Update() {
    // ShakeCamera sets timer and total together and the timer only falls, so past this test the
    // total is above 0 and can be divided by.
    if (_shakeTimer <= 0) return;
    _shakeTimer -= GetEngine().GetTime().DeltaTime();
    // With intensity 2 and a total of 0.5, a timer at 0.3 gives t = 0.4 and a gain of 1.2. The
    // last step may take the timer below 0; the clamp then holds t at 1 and the gain ends at 0.
    const float t = Mathf::Clamp01(1 - _shakeTimer / _shakeTimerTotal);
    if (CameraNoise* noise = Noise()) noise->gain = Mathf::Lerp(_startingIntensity, 0, t);
}

}  // namespace lf
