#pragma once

#include "engine/core/Event.h"

namespace lf {

// The hit-point record of every damageable thing. One owner holds it and hands
// the same record to every reader. No upper bound; the floor of 0 applies only
// to RemoveHealth and TakeDamage.
class Health {
public:
    explicit Health(int health = 0) : _health(health) {}
    Health(const Health&) = delete;
    Health& operator=(const Health&) = delete;

    int Value() const { return _health; }
    int StartValue() const { return _startValue; }

    void AddHealth(int health);
    // Raises HealthChanged, then Healed.
    void Heal(int health);
    // Start value := current value. No event.
    void RecordHealth();
    // Current value := start value. No event.
    void RestoreHealth();
    void RemoveHealth(int health);
    void TakeDamage(int damage);

    // For owners whose value is authored: f("_health", _health.AuthoredValue());
    int& AuthoredValue() { return _health; }

    Event<> Healed;
    Event<int> HealthChanged;

private:
    void IncreaseHealth(int health);

    int _health = 0;
    int _startValue = 0;
};

}  // namespace lf
