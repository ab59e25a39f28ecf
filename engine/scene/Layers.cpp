/*
 * Reads layer names from physics.json once, at construction, and then maps names to numbers and
 * back by their position in _names. Problems in the file are logged and never stop the load. This
 * constructor leaves at least one name, so number 0 is always known.
 */
#include "engine/scene/Layers.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/ContentValues.h"

namespace lf {

Layers::Layers(Engine& engine) {
    const std::string path = engine.ContentRoot() + "/physics.json";
    std::ifstream in(path);
    if (in) {
        // A syntax error gives a discarded value instead of an exception; that is no object, so it
        // ends in the else branch below.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object() && j.contains("layers") && j["layers"].is_array()) {
            for (const auto& n : j["layers"]) {
                if (!n.is_string()) {
                    engine.GetLog().Write(path + ": \"layers\": a layer name is a text, got " +
                                          ContentValues::Shown(n) + "; skipped");
                } else if (_names.size() == static_cast<std::size_t>(MAX_LAYERS)) {
                    engine.GetLog().Write(path + ": \"layers\": more than " +
                                          std::to_string(MAX_LAYERS) +
                                          " layers; the rest are dropped");
                    break;
                } else {
                    // Skipped entries take no number: in ["A", 5, "B"], B is layer 1.
                    _names.push_back(n.get<std::string>());
                }
            }
        } else {
            engine.GetLog().Write(path + ": expected {\"layers\": [names]}; only \"Default\" is known");
        }
    }
    if (_names.empty()) _names.push_back("Default");
}

std::optional<int> Layers::NameToLayer(std::string_view name) const {
    // If a name is listed twice, the lower number wins.
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

std::string_view Layers::LayerToName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(_names.size())) return {};
    // The view points into _names, so it must not outlive this object.
    return _names[static_cast<std::size_t>(layer)];
}

}  // namespace lf
