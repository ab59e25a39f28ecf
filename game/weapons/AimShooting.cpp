/*
 * Turns drag steps into one target point shared by the player's weapons. Awake collects the
 * sibling components, which must happen before OnEnable can listen for the landing. The landing of
 * an aiming player shows the crosshair and sets _canShoot, which nothing here clears again. From
 * then on each Shoot call moves the crosshair, casts a camera ray through it and hands the hit
 * point to the weapons.
 */
#include "game/weapons/AimShooting.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/DownMover.h"
#include "game/player/Player.h"
#include "game/weapons/Aim.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/weapons/Weapon.h"

namespace lf {

LF_REGISTER_COMPONENT(AimShooting);

void AimShooting::Fields(FieldVisitor& f) {
    f("_camera", _camera);
    f("_aim", _aim);
    f("_layerMask", _layerMask);
}

std::string AimShooting::Check() const {
    const std::string why = _layerMask.Check(GetEngine().Get<Layers>());
    return why.empty() ? why : "field \"_layerMask\": " + why;
}

std::string AimShooting::MissingReference() const {
    if (!_camera) return "field \"_camera\": not set, the guns are never aimed";
    if (!_aim) return "field \"_aim\": not set, the guns are never aimed";
    if (!GetComponent<DownMover>()) return "no DownMover on this object, aiming never begins";
    return {};
}

Player* AimShooting::Player() const { return _player.Get(); }

void AimShooting::Awake() {
    // The lf:: is needed because the member function Player hides the class name inside this
    // class.
    _player = GetComponent<lf::Player>();
    _downMover = GetComponent<DownMover>();
    _playerWeaponsHolder = GetComponent<PlayerWeaponsHolder>();
}

void AimShooting::OnEnable() {
    if (_downMover) _downMover->Landed.Subscribe(this, &AimShooting::OnLanded);
}

void AimShooting::OnDisable() {
    if (_downMover) _downMover->Landed.Unsubscribe(this, &AimShooting::OnLanded);
}

void AimShooting::OnLanded() {
    // Landing without aiming leaves _canShoot false, so Shoot keeps returning early.
    if (!_player || !_player->IsAiming()) return;
    if (_aim) _aim->ShowAim();
    _canShoot = true;
}

void AimShooting::Shoot(Vector3 direction, Vector3 position) {
    if (!_canShoot) return;
    if (_aim && _camera) {
        // The crosshair moves before the ray is built, so the weapons get the point of this step
        // and not of the last one.
        _aim->MoveAim({direction.x, direction.y}, {position.x, position.y});
        const Vector2 at = _aim->Position();
        const Ray ray = _camera->ScreenPointToRay(Vector3{at.x, at.y, 0});
        const auto hit = GetEngine().Get<PhysicsWorld>().Raycast(
            ray.origin, ray.direction, std::numeric_limits<float>::max(), _layerMask);
        // On a miss no SetTarget call is made. Empty weapon slots are skipped.
        if (hit && _playerWeaponsHolder)
            for (std::size_t i = 0; i < _playerWeaponsHolder->Count(); ++i)
                if (Weapon* weapon = _playerWeaponsHolder->GetWeapon(i)) weapon->SetTarget(hit->point);
    }
    // Raised even when the crosshair or the camera is missing, but not while _canShoot is false.
    Shooted.Raise();
}

}  // namespace lf
