#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class FieldVisitor;
class Layers;

// A set of physics layers, for queries and for authored filters. Made from
// bits, or from layer names that are looked up in physics.json the first
// time the mask is used. Authored as {"layers": ["Enemy", "Obstacle"]}.
class LayerMask {
public:
    LayerMask() = default;
    explicit LayerMask(std::uint32_t bits) : _bits(bits), _resolved(true) {}

    static LayerMask Everything() { return LayerMask(~0u); }
    static LayerMask Nothing() { return LayerMask(0u); }
    static LayerMask Layer(int layer);
    // Looked up when first used; unknown names add nothing.
    static LayerMask Named(std::vector<std::string> names);
    // Looked up now; unknown names add nothing.
    static LayerMask GetMask(const Layers& layers, std::initializer_list<std::string_view> names);

    // The bits, looking the names up in `layers` once.
    std::uint32_t Bits(const Layers& layers) const;
    bool Contains(const Layers& layers, int layer) const {
        return layer >= 0 && layer < 32 && (Bits(layers) >> layer & 1u) != 0;
    }
    const std::vector<std::string>& Names() const { return _names; }
    // Empty, or a line naming the first layer physics.json does not define;
    // components call it from their Check() so a bad name fails the load.
    std::string Check(const Layers& layers) const;

    void Fields(FieldVisitor& f);

private:
    std::vector<std::string> _names;
    mutable std::uint32_t _bits = 0;
    mutable bool _resolved = false;
};

}  // namespace lf
