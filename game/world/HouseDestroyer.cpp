/*
 * Runs a timed finale in which houses are opened to hits one after another. Enabling switches
 * every listed house's collider off; the robot's entry starts the timer and opens the house
 * closest to it. Each fall takes that house off the list and opens the closest one left. The end
 * comes from the timer alone and counts as a win, however many houses still stand.
 */
#include "game/world/HouseDestroyer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/world/House.h"

namespace lf {

LF_REGISTER_COMPONENT(HouseDestroyer);

void HouseDestroyer::Fields(FieldVisitor& f) {
    f("_houses", _houses);
    f("_time", _time);
    f("_slider", _slider);
    f("_game", _game);
    f("_rocketLauncherButton", _rocketLauncherButton);
}

void HouseDestroyer::OnEnable() {
    for (const auto& house : _houses) {
        if (!house) continue;
        house->Died.Subscribe(this, &HouseDestroyer::OnDied);
        // Closed until EnableNextHouseCollider picks it.
        SetCollider(*house, false);
    }
}

void HouseDestroyer::OnDisable() {
    for (const auto& house : _houses)
        if (house) house->Died.Unsubscribe(this, &HouseDestroyer::OnDied);
}

void HouseDestroyer::Start() {
    if (_slider) _slider->GetGameObject().SetActive(false);
}

void HouseDestroyer::Update() {
    if (!_isTimer) return;
    if (_timeLeft > 0) {
        _timeLeft -= GetEngine().GetTime().DeltaTime();
        if (_slider) _slider->SetValue(_timeLeft / _time);
    } else {
        StopTimer();
    }
}

void HouseDestroyer::OnTriggerEnter(Collider& other) {
    Player* player = other.GetGameObject().GetComponent<Player>();
    if (!player) return;
    // Must be set before StartTimer, which opens the first house by its distance from the player.
    _player = player;
    StartTimer();
    // The comparison is strict: the button stays as it is on level _secondLevel itself.
    if (_game && _game->CurrentLevel() > _secondLevel && _rocketLauncherButton)
        _rocketLauncherButton->GetGameObject().SetActive(true);
}

void HouseDestroyer::StartTimer() {
    _isTimer = true;
    if (_slider) {
        _slider->GetGameObject().SetActive(true);
        _slider->SetValue(_time);
    }
    _timeLeft = _time;
    EnableNextHouseCollider();
}

void HouseDestroyer::StopTimer() {
    // Only houses still on the list are hidden; fallen ones were removed from it and stay active.
    for (const auto& house : _houses) {
        if (!house) continue;
        house->Died.Unsubscribe(this, &HouseDestroyer::OnDied);
        house->GetGameObject().SetActive(false);
    }
    if (_player) _player->Win();
    if (_game) _game->WinGame();
    // Without this, Update would stop the timer and declare the win again on the next frame.
    _isTimer = false;
    if (_slider) _slider->GetGameObject().SetActive(false);
}

void HouseDestroyer::OnDied(IDamageable& damageable) {
    // A fallen house hit again is no longer listed: nothing to remove.
    std::erase_if(_houses, [&](const Ref<House>& house) {
        // House has several bases, so its pointer is converted to the IDamageable part before the
        // addresses are compared. Unset entries are kept.
        return house && static_cast<IDamageable*>(house.Get()) == &damageable;
    });
    EnableNextHouseCollider();
}

void HouseDestroyer::EnableNextHouseCollider() {
    // With no player yet, or no house left, nothing is opened and the timer simply runs on.
    if (_houses.empty() || !_player) return;
    if (House* next = GetClosestTarget(_player->Position(), _houses)) SetCollider(*next, true);
}

House* HouseDestroyer::GetClosestTarget(Vector3 weaponPosition,
                                        const std::vector<Ref<House>>& houses) {
    House* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& house : houses) {
        if (!house) continue;
        const float distance = Vector3::Distance(weaponPosition, house->Position());
        // Of two houses equally far away, the one listed first wins. The result is null if the
        // list holds no set house.
        if (distance < best) {
            best = distance;
            closest = house.Get();
        }
    }
    return closest;
}

void HouseDestroyer::SetCollider(House& house, bool enabled) {
    if (Collider* collider = house.GetComponent<Collider>()) collider->SetEnabled(enabled);
}

}  // namespace lf
