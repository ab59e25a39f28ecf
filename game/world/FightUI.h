#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Game;
class Monster;
class Player;
class Slider;

// The fight screen: the robot's and the monster's health bars, shown a
// little after the fight starts, gliding toward the current values and
// hidden when the fight is won or either side is at 0.
class FightUI final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFought(bool isFlyMonster);
    void OnFoughtWon();
    void OnPlayerHealthChanged(int health);
    void OnMonsterHealthChanged(int health);
    void InitSliderValues(Slider& slider, int startHealth, int& currentHealth);
    Routine EnableAllSliders(float duration);
    void DisableAllSliders();
    void SetSlidersActive(bool active);
    void TryToChangeSliderValue(Slider& slider, int currentHealth);

    float _speed = 0;
    float _startDelayTime = 0;
    Ref<Game> _game;
    Ref<Slider> _playerSlider;
    Ref<Slider> _monsterSlider;
    Ref<Player> _player;
    Ref<Monster> _monster;
    int _currentPlayerHealth = 0;
    int _currentMonsterHealth = 0;
};

}  // namespace lf
