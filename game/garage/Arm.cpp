/*
 * Shows or hides a pair of arm models and switches the arm guns to this pair's set; empty
 * references are skipped.
 */
#include "game/garage/Arm.h"

namespace lf {

LF_REGISTER_COMPONENT(Arm);

void Arm::Fields(FieldVisitor& f) {
    PlayerLimb::Fields(f);
    f("_arms", _arms);
    f("_machineguns", _machineguns);
    f("_currentMachineguns", _currentMachineguns);
}

void Arm::Operations(OperationList<Arm>& ops) {
    ops("EnableArms", &Arm::EnableArms);
    ops("DisableArms", &Arm::DisableArms);
}

void Arm::EnableArms() {
    for (const auto& arm : _arms)
        if (arm) arm->SetActive(true);
    // The full list goes off before this pair's guns go on; the other order would switch off its
    // own guns when they are in both lists.
    DisableOtherGuns();
    EnableGuns();
}

// Hides the models only; the guns' own active flags stay as they are.
void Arm::DisableArms() {
    for (const auto& arm : _arms)
        if (arm) arm->SetActive(false);
}

void Arm::DisableOtherGuns() {
    for (const auto& gun : _machineguns)
        if (gun) gun->SetActive(false);
}

void Arm::EnableGuns() {
    for (const auto& gun : _currentMachineguns)
        if (gun) gun->SetActive(true);
}

}  // namespace lf
