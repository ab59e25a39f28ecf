#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace lf {

// The robot's gear count for this level.
class GearsCollector : public Behaviour {
public:
    int CurrentGearsNumber() const { return _currentGearsNumber; }

    void AddGear();

    // The new count.
    Event<int> GearsNumberChanged;

private:
    int _currentGearsNumber = 0;
};

}  // namespace lf
