/*
 * Shows the health of the damageable on the same object as a gliding bar. The start of the level,
 * and the player's fight if there is a player here, set the bar full at the health of that moment
 * and show it after a delay. Health events only store the number, and Update moves the bar toward
 * it.
 */
#include "game/world/HealthView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/core/Game.h"
#include "game/player/Health.h"
#include "game/player/IDamageable.h"
#include "game/player/Player.h"
#include "game/world/HealthGlide.h"

namespace lf {

LF_REGISTER_COMPONENT(HealthView);

void HealthView::Fields(FieldVisitor& f) {
    f("_duration", _duration, Min{0});
    f("_startDelayTime", _startDelayTime, Min{0});
    f("_game", _game);
    f("_slider", _slider);
}

std::string HealthView::MissingReference() const {
    if (!GetComponent<IDamageable>()) return "no damageable on this object, the bar shows nothing";
    if (!_slider) return "field \"_slider\": not set, no bar is shown";
    if (!_game) return "field \"_game\": not set, the bar never appears";
    return {};
}

void HealthView::Awake() {
    _damageable = GetComponent<IDamageable>();
    // Null on objects other than the robot; their bars are then set up by the level start alone.
    _player = GetComponent<Player>();
    DisableSlider();
}

void HealthView::OnEnable() {
    if (_damageable) _damageable->Health().HealthChanged.Subscribe(this, &HealthView::OnHealthChanged);
    if (_game) _game->LevelStarted.Subscribe(this, &HealthView::OnLevelStarted);
    if (_player) _player->Fought.Subscribe(this, &HealthView::OnFought);
}

void HealthView::OnDisable() {
    if (_damageable) _damageable->Health().HealthChanged.Unsubscribe(this, &HealthView::OnHealthChanged);
    if (_game) _game->LevelStarted.Unsubscribe(this, &HealthView::OnLevelStarted);
    if (_player) _player->Fought.Unsubscribe(this, &HealthView::OnFought);
}

void HealthView::OnLevelStarted() {
    if (!_damageable || !_slider) return;
    // The current health becomes the full length of the bar. A robot that enters its fight with 70
    // left therefore gets a full bar with a maximum of 70.
    _maxHealth = _currentHealth = _damageable->Health().Value();
    _slider->SetMaxValue(static_cast<float>(_maxHealth));
    _slider->SetValue(static_cast<float>(_maxHealth));
    StartRoutine(EnableSlider(_startDelayTime));
}

void HealthView::OnFought(Monster&) { OnLevelStarted(); }

Routine HealthView::EnableSlider(float duration) {
    co_await WaitSeconds(duration);
    // The slider is tested again because it may have gone during the wait.
    if (_slider) _slider->GetGameObject().SetActive(true);
}

void HealthView::DisableSlider() {
    if (_slider) _slider->GetGameObject().SetActive(false);
}

void HealthView::OnHealthChanged(int health) { _currentHealth = health; }

void HealthView::Update() {
    if (!_slider) return;
    const float target = static_cast<float>(_currentHealth);
    // _duration works as a rate, so a larger one glides faster: at 2, a frame of 0.05 s closes a
    // tenth of the gap.
    if (_slider->Value() != target)
        _slider->SetValue(GlideToward(_slider->Value(), target, _duration * GetEngine().GetTime().DeltaTime()));
    // The stored health is 0 until the level starts or a health event comes, so the bar stays
    // hidden until then as well.
    if (_currentHealth == 0) DisableSlider();
}

}  // namespace lf
