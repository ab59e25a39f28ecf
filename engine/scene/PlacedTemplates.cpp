/*
 * Searches the JSON of a content file, and of the base scene it names, for texts under a
 * "template" key, without building any object. ListPlacedTemplates reads the files and Walk
 * recurses through their values, both adding to one output list. Entries from the base come before
 * those of the file itself.
 */
#include "engine/scene/PlacedTemplates.h"

#include "engine/scene/ContentFile.h"

namespace lf {

namespace {

using nlohmann::json;

// `object` is the nearest enclosing object's id or name. Depth is bounded by
// the parser's MAX_JSON_DEPTH.
void Walk(const json& value, const std::string& file, std::string object,
          std::vector<PlacedTemplate>& out) {
    if (value.is_array()) {
        for (const json& v : value) Walk(v, file, object, out);
        return;
    }
    if (!value.is_object()) return;
    // An "id" wins over a "name". `object` is this call's own copy, so the new name reaches nested
    // values but not siblings: {"id": "boss", "parts": [{"template": "t.json"}]} lists t.json
    // under "boss".
    for (const char* key : {"id", "name"})
        if (auto it = value.find(key); it != value.end() && it->is_string()) {
            object = it->get<std::string>();
            break;
        }
    if (auto it = value.find("template"); it != value.end() && it->is_string())
        out.push_back({file, object, it->get<std::string>()});
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "template") Walk(*it, file, object, out);
}

}  // namespace

Expected<std::vector<PlacedTemplate>> ListPlacedTemplates(const std::string& root,
                                                          const std::string& relative) {
    using Result = Expected<std::vector<PlacedTemplate>>;
    std::vector<PlacedTemplate> out;
    const std::string file = root + "/" + relative;
    auto json = ReadJsonFile(file);
    if (!json) return Result::Failure(json.Error());
    // One level only: a "base" key inside the base file is not followed.
    if (auto base = json.Value().find("base"); base != json.Value().end() && base->is_string()) {
        const std::string baseFile = root + "/" + base->get<std::string>();
        auto baseJson = ReadJsonFile(baseFile);
        if (!baseJson) return Result::Failure(file + ": base: " + baseJson.Error());
        Walk(baseJson.Value(), baseFile, "", out);
    }
    Walk(json.Value(), file, "", out);
    return out;
}

}  // namespace lf
