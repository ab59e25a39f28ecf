/*
 * Reads physics.json in two passes, first the layer names and then the gravity and collision pairs
 * that use those names. LoadLayers is lenient: it logs a problem and goes on with what it has.
 * Parse is strict and gives up at the first problem. Provide runs both in that order, puts the
 * results into the engine and falls back to default settings when the strict pass fails. A missing
 * file gives defaults in both passes without a log line.
 */
#include "engine/scene/PhysicsFile.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ContentValues.h"

namespace lf {

using nlohmann::json;

namespace {

// Applies one ["A", "B"] entry; "*" on either side means every layer.
std::string ApplyPair(PhysicsSettings& s, const Layers& layers, const json& entry, bool collide) {
    // The shape is tested in full first, because the code below takes both entries as texts. A
    // returned text is the problem found, and an empty one means success.
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string())
        return "expected a pair of layer names [\"A\", \"B\"], got " + ContentValues::Shown(entry);
    int side[2][2];  // first and last layer of each side
    for (int i = 0; i < 2; ++i) {
        const std::string name = entry[i].get<std::string>();
        if (name == "*") {
            side[i][0] = 0;
            side[i][1] = PhysicsSettings::MAX_LAYERS - 1;
            continue;
        }
        auto layer = layers.NameToLayer(name);
        if (!layer) return "layer " + ContentValues::Shown(name) + " is not in \"layers\"";
        // A single layer is a range of one, so names and "*" share the loops below: with Player as
        // layer 3, ["Player", "*"] sets layer 3 against every layer.
        side[i][0] = side[i][1] = *layer;
    }
    for (int a = side[0][0]; a <= side[0][1]; ++a)
        for (int b = side[1][0]; b <= side[1][1]; ++b) s.SetCollide(a, b, collide);
    return {};
}

}  // namespace

Layers PhysicsFile::LoadLayers(const std::string& path, Log& log) {
    std::ifstream in(path);
    // A project without the file is normal, so nothing is logged.
    if (!in) return Layers();
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ParseJson(text.str(), path);
    if (!parsed) {
        log.Write(parsed.Error() + "; only \"Default\" is known");
        return Layers();
    }
    const json& j = parsed.Value();
    std::vector<std::string> names;
    if (j.is_object() && j.contains("layers") && j["layers"].is_array()) {
        for (const auto& n : j["layers"]) {
            if (!n.is_string()) {
                log.Write(path + ": \"layers\": a layer name is a text, got " +
                          ContentValues::Shown(n) + "; skipped");
            } else if (names.size() == static_cast<std::size_t>(Layers::MAX_LAYERS)) {
                log.Write(path + ": \"layers\": more than " + std::to_string(Layers::MAX_LAYERS) +
                          " layers; the rest are dropped");
                break;
            } else {
                // The number of a layer is its place among the names kept, so a skipped entry
                // moves the later ones down by one.
                names.push_back(n.get<std::string>());
            }
        }
    } else {
        log.Write(path + ": expected {\"layers\": [names]}; only \"Default\" is known");
    }
    // Also covers an empty list and one without any text in it.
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
    auto parsed = ParseJson(text, file);
    if (!parsed) return Result::Failure(parsed.Error());
    const json& j = parsed.Value();
    if (!j.is_object()) return Result::Failure(file + ": not a JSON object");
    // Starts from the defaults, so keys the file leaves out keep them.
    PhysicsSettings s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "layers") continue;  // LoadLayers reads those
        if (key == "gravity") {
            std::string problem;
            const auto g = ContentValues::Vector(*it, problem);
            if (!g) return Result::Failure(file + ": \"gravity\": " + problem);
            s.gravity = *g;
        } else if (key != "ignore" && key != "collide") {
            // Unknown keys fail, so a misspelt "ignore" cannot pass unnoticed.
            return Result::Failure(file + ": unknown key " + ContentValues::Shown(key));
        }
    }
    // "ignore" first, then "collide", whatever order the file lists them in.
    for (const char* key : {"ignore", "collide"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_array())
            return Result::Failure(file + ": \"" + key + "\": expected a list of layer pairs");
        // The index in the message counts from 0.
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string why = ApplyPair(s, layers, (*it)[i], std::string(key) == "collide");
            if (!why.empty())
                return Result::Failure(file + ": \"" + key + "\"[" + std::to_string(i) +
                                       "]: " + why);
        }
    }
    return s;
}

// Each ObjectBuilder calls this, so it must do nothing for parts the engine already has; the first
// layers and settings provided stay.
void PhysicsFile::Provide(Engine& engine) {
    const std::string path = engine.ContentRoot() + "/physics.json";
    if (!engine.Find<Layers>())
        engine.Provide(std::make_unique<Layers>(LoadLayers(path, engine.GetLog())));
    // A world already made keeps what it was made with.
    if (engine.Find<PhysicsSettings>() || engine.Find<PhysicsWorld>()) return;
    // Needs the layers provided above, since the pairs are given by name.
    auto settings = Load(path, engine.Get<Layers>());
    if (!settings)
        engine.GetLog().Write(settings.Error() + "; every layer collides with every layer");
    // After a failure nothing read from the file is used, not even a valid gravity.
    engine.Provide(
        std::make_unique<PhysicsSettings>(settings ? settings.Value() : PhysicsSettings()));
}

}  // namespace lf
