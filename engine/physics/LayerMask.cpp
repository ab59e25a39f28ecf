/*
 * Turns layer names into a bit mask on first use and keeps the result until the authored names
 * change.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/Layers.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

LayerMask LayerMask::Layer(int layer) {
    // Shifting by a negative count or by 32 is undefined, so such layers give an empty mask; layer
    // 3 gives 8.
    return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u);
}

LayerMask LayerMask::Named(std::vector<std::string> names) {
    LayerMask mask;
    mask._names = std::move(names);
    return mask;
}

LayerMask LayerMask::GetMask(const Layers& layers, std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names)
        if (auto layer = layers.NameToLayer(name)) bits |= 1u << *layer;
    return LayerMask(bits);
}

std::uint32_t LayerMask::Bits(const Layers& layers) const {
    // Looked up once: a later call returns the same bits even if given other layers.
    if (!_resolved) {
        _bits = 0;
        for (const std::string& name : _names)
            if (auto layer = layers.NameToLayer(name)) _bits |= 1u << *layer;
        _resolved = true;
    }
    return _bits;
}

std::string LayerMask::Check(const Layers& layers) const {
    for (const std::string& name : _names)
        if (!layers.NameToLayer(name))
            return "layer \"" + name + "\" is not defined in physics.json";
    return {};
}

void LayerMask::Fields(FieldVisitor& f) {
    const std::vector<std::string> before = _names;
    f("layers", _names);
    // Loading or copying may have changed the names; a mask made from bits
    // keeps its bits while no names are authored over it.
    if (_names != before) {
        _bits = 0;
        // With no names left the mask counts as resolved and empty; otherwise the next Bits looks
        // the new names up.
        _resolved = _names.empty();
    }
}

}  // namespace lf
