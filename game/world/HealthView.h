#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Game;
class IDamageable;
class Monster;
class Player;
class Slider;

// The health bar of the damageable on its own object: shown a little after
// the level starts (and again at the robot's fight), gliding toward the
// current health and hidden at 0.
class HealthView final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLevelStarted();
    void OnFought(Monster& monster);
    void OnHealthChanged(int health);
    Routine EnableSlider(float duration);
    void DisableSlider();

    float _duration = 0;
    float _startDelayTime = 0;
    Ref<Game> _game;
    Ref<Slider> _slider;
    Ref<IDamageable> _damageable;
    Ref<Player> _player;
    int _maxHealth = 0;
    int _currentHealth = 0;
};

}  // namespace lf
