/*
 * Keeps one 32-bit row per layer saying which layers it collides with; layers out of range collide
 * with nothing and changes to them are ignored.
 */
#include "engine/physics/PhysicsSettings.h"

namespace lf {

namespace {

bool InRange(int layer) { return layer >= 0 && layer < PhysicsSettings::MAX_LAYERS; }

}  // namespace

PhysicsSettings::PhysicsSettings() { _masks.fill(~0u); }

bool PhysicsSettings::Collide(int a, int b) const {
    return InRange(a) && InRange(b) && (_masks[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void PhysicsSettings::SetCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    // Both rows change together, because Collide and CollisionMask each read one row and must
    // agree whichever layer is asked first.
    auto& ma = _masks[static_cast<std::size_t>(a)];
    auto& mb = _masks[static_cast<std::size_t>(b)];
    if (collide) {
        ma |= 1u << b;
        mb |= 1u << a;
    } else {
        ma &= ~(1u << b);
        mb &= ~(1u << a);
    }
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return InRange(layer) ? _masks[static_cast<std::size_t>(layer)] : 0u;
}

}  // namespace lf
