#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lf {

class GameObject;
class LoadContext;
class Scene;
class Transform;

// Builds authored objects from JSON into a scene, constructing (nothing
// wakes). Used for scene files and template files alike.
class ObjectBuilder {
public:
    // Deepest tree of objects a file may build, placed templates included;
    // it keeps every recursive walk of the tree short.
    static constexpr int MAX_OBJECT_DEPTH = 64;

    // Gives the engine its physics layers and settings first (PhysicsFile).
    explicit ObjectBuilder(LoadContext& ctx);

    // One object (or a placed template) with its children; null on failure.
    GameObject* Build(Scene& scene, const nlohmann::json& node, Transform* parent,
                      const std::string& idPrefix = "");
    // Sets fields of `object`'s components (or its children's, keyed
    // "Child/Path/Type") from {"[Child/Path/]Type": {fields}}.
    bool ApplyOverrides(GameObject& object, const nlohmann::json& overrides);
    // Points waiting references at their objects, then runs each built
    // component's Check. False on the first failure.
    bool Finish(const std::vector<GameObject*>& roots);

private:
    GameObject* BuildPlain(Scene& scene, const nlohmann::json& node, Transform* parent,
                           const std::string& idPrefix, const std::string& name);
    GameObject* BuildFromTemplate(Scene& scene, const nlohmann::json& node, Transform* parent,
                                  const std::string& idPrefix, const std::string& name);
    bool ApplyPose(GameObject& object, const nlohmann::json& node);
    bool Register(const nlohmann::json& node, GameObject& object, const std::string& idPrefix);
    bool ResolveReferences();
    bool CheckTree(GameObject& object);

    LoadContext& _ctx;
};

}  // namespace lf
