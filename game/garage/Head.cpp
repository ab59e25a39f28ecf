/*
 * Shows or hides the head model and switches the head guns to this head's single one; an empty
 * reference is skipped.
 */
#include "game/garage/Head.h"

namespace lf {

LF_REGISTER_COMPONENT(Head);

void Head::Fields(FieldVisitor& f) {
    PlayerLimb::Fields(f);
    f("_head", _head);
    f("_machineguns", _machineguns);
    f("_currentMachineguns", _currentMachineguns);
}

void Head::Operations(OperationList<Head>& ops) {
    ops("EnableHead", &Head::EnableHead);
    ops("DisableHead", &Head::DisableHead);
}

void Head::EnableHead() {
    if (_head) _head->SetActive(true);
    // Must come before EnebleGun: the full list may hold this head's own gun, which would
    // otherwise go off again.
    DisableOtherGuns();
    EnebleGun();
}

void Head::DisableHead() {
    if (_head) _head->SetActive(false);
}

void Head::DisableOtherGuns() {
    for (const auto& gun : _machineguns)
        if (gun) gun->SetActive(false);
}

void Head::EnebleGun() {
    if (_currentMachineguns) _currentMachineguns->SetActive(true);
}

}  // namespace lf
