#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/ContentFile.h"
#include "engine/scene/ContentValues.h"
#include "engine/scene/Layers.h"

namespace lf {

using nlohmann::json;

namespace {

bool InRange(int layer) { return layer >= 0 && layer < PhysicsSettings::MAX_LAYERS; }

// Applies one ["A", "B"] entry; "*" on either side means every layer.
std::string ApplyPair(PhysicsSettings& s, const Layers& layers, const json& entry, bool collide) {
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
        side[i][0] = side[i][1] = *layer;
    }
    for (int a = side[0][0]; a <= side[0][1]; ++a)
        for (int b = side[1][0]; b <= side[1][1]; ++b) s.SetCollide(a, b, collide);
    return {};
}

}  // namespace

PhysicsSettings::PhysicsSettings() { _masks.fill(~0u); }

bool PhysicsSettings::Collide(int a, int b) const {
    return InRange(a) && InRange(b) && (_masks[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void PhysicsSettings::SetCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    auto& ma = _masks[static_cast<std::size_t>(a)];
    auto& mb = _masks[static_cast<std::size_t>(b)];
    if (collide) {
        ma |= 1u << b;
        mb |= 1u << a;
    } else {
        ma &= ~(1u << b);
        mb &= ~(1u << a);
    }
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return InRange(layer) ? _masks[static_cast<std::size_t>(layer)] : 0u;
}

Expected<PhysicsSettings> PhysicsSettings::Load(const std::string& path, const Layers& layers) {
    std::ifstream in(path);
    if (!in) return PhysicsSettings();
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), layers, path);
}

Expected<PhysicsSettings> PhysicsSettings::Parse(const std::string& text, const Layers& layers,
                                                 const std::string& file) {
    using Result = Expected<PhysicsSettings>;
    auto parsed = ParseJson(text, file);
    if (!parsed) return Result::Failure(parsed.Error());
    const json& j = parsed.Value();
    if (!j.is_object()) return Result::Failure(file + ": not a JSON object");
    PhysicsSettings s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "layers") continue;  // the Layers service reads those
        if (key == "gravity") {
            std::string problem;
            const auto g = ContentValues::Vector(*it, problem);
            if (!g) return Result::Failure(file + ": \"gravity\": " + problem);
            s.gravity = *g;
        } else if (key != "ignore" && key != "collide") {
            return Result::Failure(file + ": unknown key " + ContentValues::Shown(key));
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

}  // namespace lf
