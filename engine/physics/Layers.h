#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// The named physics layers, the index being the layer number. The loader
// gives the engine the names of content/physics.json; without them there is
// only "Default".
class Layers {
public:
    static constexpr int MAX_LAYERS = 32;

    Layers() : _names{"Default"} {}
    explicit Layers(std::vector<std::string> names) : _names(std::move(names)) {}

    std::optional<int> NameToLayer(std::string_view name) const;
    std::string_view LayerToName(int layer) const;
    const std::vector<std::string>& Names() const { return _names; }

private:
    std::vector<std::string> _names;
};

}  // namespace lf
