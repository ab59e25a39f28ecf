/*
 * Announces through VisibleBecame that a limb is being put on; MakeVisible leaves activating the
 * object to its caller.
 */
#include "game/garage/PlayerLimb.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerLimb);

PlayerLimb::~PlayerLimb() = default;

void PlayerLimb::Fields(FieldVisitor& f) { f("_limb", _limb); }

void PlayerLimb::Operations(OperationList<PlayerLimb>& ops) {
    ops("MakeVisible", &PlayerLimb::MakeVisible);
}

void PlayerLimb::MakeVisible() { VisibleBecame.Raise(); }

}  // namespace lf
