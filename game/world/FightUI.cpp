/*
 * Drives the two health bars of a fight from the game's fight events and both sides' health
 * events. Health handlers only store the newest number; Update then moves each bar toward its
 * stored number frame by frame. The start of a fight refills both numbers before the delayed
 * showing, since Update hides the bars whenever either number is 0.
 */
#include "game/world/FightUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/world/HealthGlide.h"
#include "game/world/Monster.h"

namespace lf {

LF_REGISTER_COMPONENT(FightUI);

void FightUI::Fields(FieldVisitor& f) {
    f("_speed", _speed, Min{0});
    f("_startDelayTime", _startDelayTime, Min{0});
    f("_game", _game);
    f("_playerSlider", _playerSlider);
    f("_monsterSlider", _monsterSlider);
    f("_player", _player);
    f("_monster", _monster);
}

std::string FightUI::MissingReference() const {
    // Picks the first unset field in this order, so one message names one field even when several
    // are missing.
    const char* missing = !_game            ? "_game"
                          : !_playerSlider  ? "_playerSlider"
                          : !_monsterSlider ? "_monsterSlider"
                          : !_player        ? "_player"
                          : !_monster       ? "_monster"
                                            : nullptr;
    if (!missing) return {};
    return std::string("field \"") + missing + "\": not set, the fight screen stays hidden";
}

void FightUI::Awake() { SetSlidersActive(false); }

void FightUI::OnEnable() {
    if (_player) _player->Health().HealthChanged.Subscribe(this, &FightUI::OnPlayerHealthChanged);
    if (_monster) _monster->Health().HealthChanged.Subscribe(this, &FightUI::OnMonsterHealthChanged);
    if (_game) {
        _game->Fought.Subscribe(this, &FightUI::OnFought);
        _game->FoughtWon.Subscribe(this, &FightUI::OnFoughtWon);
    }
}

void FightUI::OnDisable() {
    if (_player) _player->Health().HealthChanged.Unsubscribe(this, &FightUI::OnPlayerHealthChanged);
    if (_monster) _monster->Health().HealthChanged.Unsubscribe(this, &FightUI::OnMonsterHealthChanged);
    if (_game) {
        _game->Fought.Unsubscribe(this, &FightUI::OnFought);
        _game->FoughtWon.Unsubscribe(this, &FightUI::OnFoughtWon);
    }
}

// Without both bars and both fighters nothing is shown. The flag for a flying monster makes no
// difference here.
void FightUI::OnFought(bool) {
    if (!_playerSlider || !_monsterSlider || !_player || !_monster) return;
    InitSliderValues(*_playerSlider, _player->Health().StartValue(), _currentPlayerHealth);
    InitSliderValues(*_monsterSlider, _monster->Health().StartValue(), _currentMonsterHealth);
    StartRoutine(EnableAllSliders(_startDelayTime));
}

// Makes the bar full at the start value, not at the health of the moment. The number is returned
// through currentHealth, so one method serves both sides.
void FightUI::InitSliderValues(Slider& slider, int startHealth, int& currentHealth) {
    currentHealth = startHealth;
    slider.SetMaxValue(static_cast<float>(startHealth));
    slider.SetValue(static_cast<float>(currentHealth));
}

Routine FightUI::EnableAllSliders(float duration) {
    // Health lost during this wait is still recorded, and Update already moves the hidden bar
    // toward it.
    co_await WaitSeconds(duration);
    SetSlidersActive(true);
}

void FightUI::OnFoughtWon() { DisableAllSliders(); }

void FightUI::DisableAllSliders() { SetSlidersActive(false); }

void FightUI::SetSlidersActive(bool active) {
    if (_playerSlider) _playerSlider->GetGameObject().SetActive(active);
    if (_monsterSlider) _monsterSlider->GetGameObject().SetActive(active);
}

void FightUI::OnPlayerHealthChanged(int health) { _currentPlayerHealth = health; }

void FightUI::OnMonsterHealthChanged(int health) { _currentMonsterHealth = health; }

void FightUI::Update() {
    if (_playerSlider) TryToChangeSliderValue(*_playerSlider, _currentPlayerHealth);
    if (_monsterSlider) TryToChangeSliderValue(*_monsterSlider, _currentMonsterHealth);
    // Both numbers are 0 until a fight or a health event sets them, so this also keeps the bars
    // hidden before the first fight. At a death the bar disappears without finishing its glide.
    if (_currentPlayerHealth == 0 || _currentMonsterHealth == 0) DisableAllSliders();
}

void FightUI::TryToChangeSliderValue(Slider& slider, int currentHealth) {
    const float target = static_cast<float>(currentHealth);
    if (slider.Value() == target) return;
    // The step is a share of the remaining gap, so it shrinks as the bar gets close. With _speed 5
    // and a frame of 0.02 s the share is 0.1: a bar at 100 heading for 60 goes to 96, then to
    // 92.4.
    slider.SetValue(GlideToward(slider.Value(), target, _speed * GetEngine().GetTime().DeltaTime()));
}

}  // namespace lf
