#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class Engine;

// The named physics layers of content/physics.json ("layers": [names], the
// index being the layer number). Without the file there is only "Default".
class Layers {
public:
    static constexpr int MAX_LAYERS = 32;

    explicit Layers(Engine& engine);
    explicit Layers(std::vector<std::string> names) : _names(std::move(names)) {}

    std::optional<int> NameToLayer(std::string_view name) const;
    std::string_view LayerToName(int layer) const;
    const std::vector<std::string>& Names() const { return _names; }

private:
    std::vector<std::string> _names;
};

}  // namespace lf
