/*
 * Maps layer names to numbers by a linear search, so the lower of two equal names wins; unknown
 * numbers give an empty view.
 */
#include "engine/physics/Layers.h"

namespace lf {

std::optional<int> Layers::NameToLayer(std::string_view name) const {
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

std::string_view Layers::LayerToName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(_names.size())) return {};
    return _names[static_cast<std::size_t>(layer)];
}

}  // namespace lf
