#include "game/garage/PlayerLimb.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerLimb);

PlayerLimb::~PlayerLimb() = default;

void PlayerLimb::Fields(FieldVisitor& f) { f("_limb", _limb); }

std::string PlayerLimb::Check() const {
    // Every limb component stands for one catalogue entry; the builder and
    // the shops cannot work without it.
    if (!_limb) return "field \"_limb\": a limb component needs its catalogue entry";
    return {};
}

void PlayerLimb::Operations(OperationList<PlayerLimb>& ops) {
    ops("MakeVisible", &PlayerLimb::MakeVisible);
}

void PlayerLimb::MakeVisible() { VisibleBecame.Raise(); }

}  // namespace lf
