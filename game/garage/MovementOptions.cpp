#include "game/garage/MovementOptions.h"

#include "engine/scene/FieldVisitor.h"

namespace lf {

void MovementOptions::Fields(FieldVisitor& f) {
    f("_moveSpeed", _moveSpeed, Min(0));
    f("_rotationSpeed", _rotationSpeed, Min(0));
    f("_borderOffset", _borderOffset, Min(0));
    f("_stopDistance", _stopDistance, Min(0));
    f("_attackDistance", _attackDistance, Min(0));
    f("_lookSpeed", _lookSpeed, Min(0));
}

}  // namespace lf
