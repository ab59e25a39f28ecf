#include "engine/scene/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ContentValues.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectBuilder.h"

namespace lf {

Expected<std::unique_ptr<Scene>> SceneLoader::LoadScene(const std::string& path, int buildIndex) {
    using Result = Expected<std::unique_ptr<Scene>>;
    const std::string file = _engine.ContentRoot() + "/" + path;
    auto json = ReadJsonFile(file);
    if (!json) return Result::Failure(json.Error());
    const nlohmann::json& root = json.Value();
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        return Result::Failure(file + ": expected {\"objects\": [...]}");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "objects")
            return Result::Failure(file + ": unknown key " + ContentValues::Shown(it.key()));

    std::string name = path;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    auto scene = std::make_unique<Scene>(_engine, name, buildIndex);

    LoadContext ctx(_engine, file);
    ObjectBuilder builder(ctx);
    std::vector<GameObject*> roots;
    for (const auto& node : root["objects"]) {
        GameObject* built = builder.Build(*scene, node, nullptr);
        if (!built) return Result::Failure(ctx.error);
        roots.push_back(built);
    }
    if (!builder.Finish(roots)) return Result::Failure(ctx.error);
    return scene;
}

}  // namespace lf
