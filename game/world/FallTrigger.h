#pragma once

#include "engine/core/Behaviour.h"

namespace lf {

// A volume that kills the robot at once (off the edge of the world).
class FallTrigger : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lf
