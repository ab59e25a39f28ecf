#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace lf {

class Button;
class Game;
class House;
class IDamageable;
class Player;
class Slider;

// The level's finale: when the robot walks in, a countdown starts and the
// houses are offered to its guns one at a time, nearest first, by giving
// back only that house's collider. The countdown is the only end: then the
// robot wins whatever still stands.
class HouseDestroyer : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void StartTimer();
    void StopTimer();
    // Gives back the collider of the house nearest to the robot.
    void EnableNextHouseCollider();
    // Of equally near houses the first listed wins.
    static House* GetClosestTarget(Vector3 weaponPosition, const std::vector<Ref<House>>& houses);

    bool IsTimer() const { return _isTimer; }
    float TimeLeft() const { return _timeLeft; }
    const std::vector<Ref<House>>& Houses() const { return _houses; }

private:
    void OnDied(IDamageable& damageable);
    static void SetCollider(House& house, bool enabled);

    // Past this level the finale also shows the rocket launcher button.
    static constexpr int _secondLevel = 2;

    std::vector<Ref<House>> _houses;
    float _time = 0;
    Ref<Slider> _slider;
    Ref<Game> _game;
    Ref<Button> _rocketLauncherButton;
    bool _isTimer = false;
    float _timeLeft = 0;
    Ref<Player> _player;
};

}  // namespace lf
