#include "engine/scene/PhysicsFile.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace lf {

using nlohmann::json;

namespace {

// Applies one ["A", "B"] entry; "*" on either side means every layer.
std::string ApplyPair(PhysicsSettings& s, const Layers& layers, const json& entry, bool collide) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string())
        return "expected a pair of layer names [\"A\", \"B\"], got " + entry.dump();
    int side[2][2];  // first and last layer of each side
    for (int i = 0; i < 2; ++i) {
        const std::string name = entry[i].get<std::string>();
        if (name == "*") {
            side[i][0] = 0;
            side[i][1] = PhysicsSettings::MAX_LAYERS - 1;
            continue;
        }
        auto layer = layers.NameToLayer(name);
        if (!layer) return "layer \"" + name + "\" is not in \"layers\"";
        side[i][0] = side[i][1] = *layer;
    }
    for (int a = side[0][0]; a <= side[0][1]; ++a)
        for (int b = side[1][0]; b <= side[1][1]; ++b) s.SetCollide(a, b, collide);
    return {};
}

}  // namespace

Layers PhysicsFile::LoadLayers(const std::string& path, Log& log) {
    std::ifstream in(path);
    if (!in) return Layers();
    std::vector<std::string> names;
    const json j = json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("layers") && j["layers"].is_array()) {
        for (const auto& n : j["layers"])
            if (n.is_string() && names.size() < Layers::MAX_LAYERS)
                names.push_back(n.get<std::string>());
    } else {
        log.Write(path + ": expected {\"layers\": [names]}; only \"Default\" is known");
    }
    return names.empty() ? Layers() : Layers(std::move(names));
}

Expected<PhysicsSettings> PhysicsFile::Load(const std::string& path, const Layers& layers) {
    std::ifstream in(path);
    if (!in) return PhysicsSettings();
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), layers, path);
}

Expected<PhysicsSettings> PhysicsFile::Parse(const std::string& text, const Layers& layers,
                                             const std::string& file) {
    using Result = Expected<PhysicsSettings>;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Result::Failure(file + ": not a JSON object");
    PhysicsSettings s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "layers") continue;  // LoadLayers reads those
        if (key == "gravity") {
            const json& g = *it;
            if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() ||
                !g[2].is_number())
                return Result::Failure(file + ": \"gravity\": expected [x, y, z], got " + g.dump());
            s.gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
        } else if (key != "ignore" && key != "collide") {
            return Result::Failure(file + ": unknown key \"" + key + "\"");
        }
    }
    // "ignore" first, then "collide", whatever order the file lists them in.
    for (const char* key : {"ignore", "collide"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_array())
            return Result::Failure(file + ": \"" + key + "\": expected a list of layer pairs");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string why = ApplyPair(s, layers, (*it)[i], std::string(key) == "collide");
            if (!why.empty())
                return Result::Failure(file + ": \"" + key + "\"[" + std::to_string(i) +
                                       "]: " + why);
        }
    }
    return s;
}

void PhysicsFile::Provide(Engine& engine) {
    const std::string path = engine.ContentRoot() + "/physics.json";
    if (!engine.Find<Layers>())
        engine.Provide(std::make_unique<Layers>(LoadLayers(path, engine.GetLog())));
    // A world already made keeps what it was made with.
    if (engine.Find<PhysicsSettings>() || engine.Find<PhysicsWorld>()) return;
    auto settings = Load(path, engine.Get<Layers>());
    if (!settings)
        engine.GetLog().Write(settings.Error() + "; every layer collides with every layer");
    engine.Provide(
        std::make_unique<PhysicsSettings>(settings ? settings.Value() : PhysicsSettings()));
}

}  // namespace lf
