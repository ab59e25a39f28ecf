/*
 * Gains and losses store the new value before raising HealthChanged, so subscribers read the
 * settled number.
 */
#include "game/player/Health.h"

namespace lf {

void Health::AddHealth(int health) { IncreaseHealth(health); }

void Health::Heal(int health) {
    IncreaseHealth(health);
    Healed.Raise();
}

void Health::RecordHealth() { _startValue = _health; }

void Health::RestoreHealth() { _health = _startValue; }

void Health::RemoveHealth(int health) {
    // A loss larger than the value stops at 0: with 5 left, removing 8 gives 0, not -3.
    _health = _health < health ? 0 : _health - health;
    HealthChanged.Raise(_health);
}

void Health::TakeDamage(int damage) {
    _health = _health - damage > 0 ? _health - damage : 0;
    HealthChanged.Raise(_health);
}

void Health::IncreaseHealth(int health) {
    _health += health;
    HealthChanged.Raise(_health);
}

}  // namespace lf
