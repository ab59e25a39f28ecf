#pragma once

#include "engine/core/Event.h"

namespace lf {

class Health;

// Something that takes damage and dies.
class IDamageable {
public:
    virtual ~IDamageable() = default;

    // The owner's record.
    virtual lf::Health& Health() = 0;
    // Health.TakeDamage(damage); Die() when the value is then 0 or less.
    virtual void TakeDamage(int damage) = 0;
    // Raises Died (with itself) and then removes or hides itself.
    virtual void Die() = 0;

    // Payload: the implementer itself, so subscribers can tell which one died.
    Event<IDamageable&> Died;

protected:
    IDamageable() = default;
    IDamageable(const IDamageable&) = delete;
    IDamageable& operator=(const IDamageable&) = delete;
};

}  // namespace lf
