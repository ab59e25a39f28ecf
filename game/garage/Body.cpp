/*
 * Switches the body guns to the set this body mounts; unlike Arm and Head it has no model to show.
 */
#include "game/garage/Body.h"

namespace lf {

LF_REGISTER_COMPONENT(Body);

void Body::Fields(FieldVisitor& f) {
    PlayerLimb::Fields(f);
    f("_machineguns", _machineguns);
    f("_currentMachineguns", _currentMachineguns);
}

void Body::Operations(OperationList<Body>& ops) { ops("EnebleGuns", &Body::EnebleGuns); }

void Body::EnebleGuns() {
    // Off first, because this body's guns may be in the full list too.
    DisableOtherGuns();
    for (const auto& gun : _currentMachineguns)
        if (gun) gun->SetActive(true);
}

void Body::DisableOtherGuns() {
    for (const auto& gun : _machineguns)
        if (gun) gun->SetActive(false);
}

}  // namespace lf
