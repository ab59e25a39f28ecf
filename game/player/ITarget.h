#pragma once

#include "engine/math/Vector3.h"

namespace lf {

// Something that can be aimed at.
class ITarget {
public:
    virtual ~ITarget() = default;

    // Health value 0 or less.
    virtual bool IsDied() const = 0;
    // The aim point: the object's position plus the implementer's offset.
    virtual Vector3 Position() const = 0;
};

}  // namespace lf
