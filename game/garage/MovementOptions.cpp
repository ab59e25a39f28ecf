/*
 * Ties each movement number to its authored field name, so a renamed key no longer matches
 * existing data.
 */
#include "game/garage/MovementOptions.h"

#include "engine/reflection/FieldVisitor.h"

namespace lf {

void MovementOptions::Fields(FieldVisitor& f) {
    f("_moveSpeed", _moveSpeed);
    f("_rotationSpeed", _rotationSpeed);
    f("_borderOffset", _borderOffset);
    f("_stopDistance", _stopDistance);
    f("_attackDistance", _attackDistance);
    f("_lookSpeed", _lookSpeed);
}

}  // namespace lf
