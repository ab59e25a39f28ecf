/*
 * Adds the movement numbers to the fields of the base limb.
 */
#include "game/garage/Leg.h"

namespace lf {

LF_REGISTER_COMPONENT(Leg);

void Leg::Fields(FieldVisitor& f) {
    PlayerLimb::Fields(f);
    f("_options", _options);
}

}  // namespace lf
