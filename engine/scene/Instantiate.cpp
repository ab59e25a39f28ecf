/*
 * Makes a copy of an object tree, from a template or a live object, and puts it into a scene. All
 * four overloads end in Copy, which chooses the scene, copies the tree, sets the pose if one was
 * given and then finishes construction.
 */
#include "engine/scene/Instantiate.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/TreeCopier.h"

namespace lf {

namespace {

GameObject& Copy(const GameObject& original, Transform* parent, const Vector3* position,
                 const Quaternion* rotation) {
    Engine& engine = original.GetEngine();
    // The parent's scene wins over the active one, so a child lands in the same scene as its
    // parent.
    Scene* scene = parent ? &parent->GetScene() : engine.ActiveScene();
    if (!scene) scene = &engine.CreateScene();
    std::unordered_map<Object*, Object*> remap;
    GameObject& copy = CopyTree(original, *scene, parent, remap);
    if (position) copy.GetTransform().SetPosition(*position);
    if (rotation) copy.GetTransform().SetRotation(*rotation);
    // Comes last, so that whatever this step runs already finds the copy under its parent and at
    // its pose.
    scene->FinishConstruction(copy);
    return copy;
}

}  // namespace

GameObject* Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!original) return nullptr;
    return &Copy(*original.Get()->root, parent, &position, &rotation);
}

GameObject* Instantiate(const TemplateRef& original, Transform* parent) {
    if (!original) return nullptr;
    return &Copy(*original.Get()->root, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Copy(original, parent, &position, &rotation);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Copy(original, parent, nullptr, nullptr);
}

}  // namespace lf
