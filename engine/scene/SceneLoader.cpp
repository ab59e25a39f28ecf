/*
 * Turns a scene's JSON into a Scene that is not yet active. LoadScene checks the shape of the
 * file, builds the base scene's objects and then the level's own through one ObjectBuilder,
 * applies the overrides and finishes the roots. The builder and the loader share a LoadContext,
 * which carries the current file name, the ids and the error text. The order matters, since
 * overrides look up ids from both files.
 */
#include "engine/scene/SceneLoader.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ContentValues.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectBuilder.h"

namespace lf {

namespace {

// The shape {"objects": [...]} with no keys but `allowed`; empty when it fits.
std::string Misfit(const nlohmann::json& root, const std::string& file,
                   const std::set<std::string>& allowed) {
    // The order of the tests matters: on a const JSON value, operator[] may only be used with a
    // key that exists, so contains() has to come first.
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        return file + ": expected {\"objects\": [...]}";
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!allowed.count(it.key()))
            return file + ": unknown key " + ContentValues::Shown(it.key());
    return {};
}

}  // namespace

Expected<std::unique_ptr<Scene>> SceneLoader::LoadScene(const std::string& path, int buildIndex) {
    using Result = Expected<std::unique_ptr<Scene>>;
    const std::string file = _engine.ContentRoot() + "/" + path;
    auto json = ReadJsonFile(file);
    if (!json) return Result::Failure(json.Error());
    const nlohmann::json& root = json.Value();
    if (auto why = Misfit(root, file, {"objects", "base", "overrides"}); !why.empty())
        return Result::Failure(why);

    // The scene's name is the path without its folders and last extension: "scenes/Level1.json"
    // becomes "Level1".
    std::string name = path;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    // Owned here until the return, so any failure below destroys the partly built scene along with
    // its objects.
    auto scene = std::make_unique<Scene>(_engine, name, buildIndex);

    LoadContext ctx(_engine, file);
    ObjectBuilder builder(ctx);
    std::vector<GameObject*> roots;
    // Stops at the first object that cannot be built; the reason is then in ctx.error. `roots`
    // gathers the top-level objects of both files for Finish.
    auto buildAll = [&](const nlohmann::json& objects) {
        for (const auto& node : objects) {
            GameObject* built = builder.Build(*scene, node, nullptr);
            if (!built) return false;
            roots.push_back(built);
        }
        return true;
    };
    // What every level shares lives in a base scene: its objects come first,
    // in the same id space, so the level refers to them and overrides them.
    if (auto base = root.find("base"); base != root.end()) {
        if (!base->is_string())
            return Result::Failure(file + ": base: expected a path, got " +
                                   ContentValues::Shown(*base));
        const std::string baseFile = _engine.ContentRoot() + "/" + base->get<std::string>();
        auto baseJson = ReadJsonFile(baseFile);
        if (!baseJson) return Result::Failure(file + ": base: " + baseJson.Error());
        // A base may hold nothing but "objects", so it cannot have a base or overrides of its own.
        if (auto why = Misfit(baseJson.Value(), baseFile, {"objects"}); !why.empty())
            return Result::Failure(why);
        // While the base is being built, the context names the base file, so that errors point at
        // the file at fault; it is set back before the level's own objects.
        ctx.file = baseFile;
        if (!buildAll(baseJson.Value()["objects"])) return Result::Failure(ctx.error);
        ctx.file = file;
    }
    if (!buildAll(root["objects"])) return Result::Failure(ctx.error);
    if (auto overrides = root.find("overrides"); overrides != root.end()) {
        if (!overrides->is_object())
            return Result::Failure(
                file + ": overrides: expected {\"id\": {\"[Child/Path/]Type\": {fields}}}");
        // An override for an unknown id fails the whole load instead of being skipped, so a
        // mistyped id shows at once.
        for (auto o = overrides->begin(); o != overrides->end(); ++o) {
            auto target = ctx.ids.find(o.key());
            if (target == ctx.ids.end())
                return Result::Failure(file + ": overrides: no object has the id " +
                                       ContentValues::Shown(o.key()));
            if (!builder.ApplyOverrides(*target->second, *o)) return Result::Failure(ctx.error);
        }
    }
    // Runs last, once the objects of both files exist and the overrides are in place.
    if (!builder.Finish(roots)) return Result::Failure(ctx.error);
    return scene;
}

}  // namespace lf
