#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/reflection/Expected.h"

namespace lf {

class Layers;

// Which layers collide, and gravity: the rest of content/physics.json
// beside the layer names that the Layers service reads.
//   {"layers": ["Default", "Player", "Enemy", "PlayerBullet", ...],
//    "gravity": [0, -9.81, 0],
//    "ignore": [["PlayerBullet", "PlayerBullet"], ["UI", "*"]],
//    "collide": [["UI", "Player"]]}
// Every pair of layers collides unless "ignore" lists it; "*" stands for
// every layer. "collide" pairs are applied after "ignore" and switch pairs
// back on, so "ignore everything but" reads as two short lines.
class PhysicsSettings {
public:
    static constexpr int MAX_LAYERS = 32;

    // Everything collides with everything; earth gravity.
    PhysicsSettings();

    // Reads `path`; a missing file gives the defaults. The error names the
    // file and the entry at fault.
    static Expected<PhysicsSettings> Load(const std::string& path, const Layers& layers);
    static Expected<PhysicsSettings> Parse(const std::string& text, const Layers& layers,
                                           const std::string& fileName = "physics.json");

    bool Collide(int layerA, int layerB) const;
    void SetCollide(int layerA, int layerB, bool collide);
    // Bit j of the result: layer `layer` collides with layer j.
    std::uint32_t CollisionMask(int layer) const;

    Vector3 gravity{0, -9.81f, 0};

private:
    std::array<std::uint32_t, MAX_LAYERS> _masks;
};

}  // namespace lf
