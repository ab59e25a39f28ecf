/*
 * Turns JSON files into shared data assets and prototype object trees, each kept under the name or
 * path it was asked for. A load answers from its map first, then marks the file as in progress,
 * parses it, fills the object and stores it only at the very end, so a failed load is not cached
 * and the next request reads the file again. Assets and templates share one stack of files in
 * progress per thread, which stops a load that comes back to a file still being read.
 */
#include "engine/scene/AssetLibrary.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectBuilder.h"

namespace lf {

namespace {

// Files being loaded right now, to refuse a file that includes itself.
class LoadingGuard {
public:
    LoadingGuard(std::vector<std::string>& stack, std::string file) : _stack(stack) {
        // Searched before the push, or the file would find itself. With a.json and b.json on the
        // stack, a new guard for a.json is cyclic. It is pushed even then, because the destructor
        // pops once regardless.
        _cyclic = std::find(stack.begin(), stack.end(), file) != stack.end();
        _stack.push_back(std::move(file));
    }
    ~LoadingGuard() { _stack.pop_back(); }
    bool Cyclic() const { return _cyclic; }

private:
    std::vector<std::string>& _stack;
    bool _cyclic;
};

std::vector<std::string>& LoadingStack() {
    thread_local std::vector<std::string> stack;
    return stack;
}

}  // namespace

AssetLibrary::AssetLibrary(Engine& engine) : _engine(engine) {}

AssetLibrary::~AssetLibrary() {
    // Templates hold raw root pointers into the prototype scene, so the library lets go of them
    // before it destroys that scene.
    _templates.clear();
    _prototypes.reset();
}

void AssetLibrary::Report(const std::string& line) { _engine.GetLog().Write(line); }

Scene& AssetLibrary::PrototypeScene() {
    if (!_prototypes) _prototypes = std::make_unique<Scene>(_engine, "prototypes");
    return *_prototypes;
}

Expected<DataAsset*> AssetLibrary::LoadAsset(std::string_view name) {
    if (auto it = _assets.find(name); it != _assets.end()) return it->second.get();
    const std::string file = _engine.ContentRoot() + "/assets/" + std::string(name) + ".json";
    LoadingGuard guard(LoadingStack(), file);
    if (guard.Cyclic()) return Expected<DataAsset*>::Failure(file + ": the asset refers to itself");
    auto json = ReadJsonFile(file);
    if (!json) return Expected<DataAsset*>::Failure(json.Error());
    const nlohmann::json& j = json.Value();
    // The const operator[] needs an existing key, so contains() has to come before it.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return Expected<DataAsset*>::Failure(file + ": expected {\"type\": \"AssetType\", ...}");
    const std::string type = j["type"].get<std::string>();
    const AssetType* info = TypeRegistry::Global().FindAsset(type);
    if (!info) return Expected<DataAsset*>::Failure(file + ": unknown asset type \"" + type + "\"");
    std::unique_ptr<DataAsset> asset = info->create();
    asset->_assetName = std::string(name);
    LoadContext ctx(_engine, file);
    ctx.allowObjectRefs = false;
    JsonFieldReader reader(ctx, {});
    reader.Read(j, *asset, {"type"});
    if (ctx.Failed()) return Expected<DataAsset*>::Failure(ctx.error);
    if (const std::string why = asset->Check(); !why.empty())
        return Expected<DataAsset*>::Failure(file + ": " + why);
    DataAsset* result = asset.get();
    // The map owns the asset and callers get a plain pointer, which must not outlive the library.
    _assets.emplace(std::string(name), std::move(asset));
    return result;
}

Expected<std::shared_ptr<const Template>> AssetLibrary::LoadTemplate(std::string_view path) {
    using Result = Expected<std::shared_ptr<const Template>>;
    if (auto it = _templates.find(path); it != _templates.end()) return it->second;
    const std::string file = _engine.ContentRoot() + "/" + std::string(path);
    LoadingGuard guard(LoadingStack(), file);
    if (guard.Cyclic()) return Result::Failure(file + ": the template places itself");
    auto json = ReadJsonFile(file);
    if (!json) return Result::Failure(json.Error());

    Scene& prototypes = PrototypeScene();
    LoadContext ctx(_engine, file);
    ctx.reportMissing = false;
    ObjectBuilder builder(ctx);
    GameObject* root = builder.Build(prototypes, json.Value(), nullptr);
    if (!root || !builder.Finish({root})) {
        // Drop what was half built; prototypes never woke, so nothing runs.
        for (GameObject* r : prototypes.Roots())
            if (!std::any_of(_templates.begin(), _templates.end(),
                             [r](const auto& t) { return t.second->root == r; }))
                prototypes.Destroy(*r);
        prototypes.ProcessDestroys();
        return Result::Failure(ctx.error);
    }
    auto t = std::make_shared<Template>();
    t->path = std::string(path);
    t->root = root;
    // The load context ends with this call, so the template takes its own copy of the ids.
    t->ids.assign(ctx.ids.begin(), ctx.ids.end());
    _templates.emplace(std::string(path), t);
    return std::shared_ptr<const Template>(t);
}

}  // namespace lf
