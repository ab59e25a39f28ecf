#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace lf {

// Which layers collide, and gravity. The loader gives the engine the ones
// content/physics.json sets (see PhysicsFile); the physics world made on
// first use takes them.
class PhysicsSettings {
public:
    static constexpr int MAX_LAYERS = 32;

    // Everything collides with everything; earth gravity.
    PhysicsSettings();

    bool Collide(int layerA, int layerB) const;
    void SetCollide(int layerA, int layerB, bool collide);
    // Bit j of the result: layer `layer` collides with layer j.
    std::uint32_t CollisionMask(int layer) const;

    Vector3 gravity{0, -9.81f, 0};

private:
    std::array<std::uint32_t, MAX_LAYERS> _masks;
};

}  // namespace lf
