/*
 * Copies an object tree in two passes. CopyStructure first creates the objects and components,
 * parents before children, and records each source with its copy in `remap` and each pair of
 * components in `pairs`. CopyTree then copies the fields of those pairs. Fields wait for the
 * second pass because a reference may point at an object further down the tree, whose copy must
 * already be in `remap`.
 */
#include "engine/scene/TreeCopier.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/FieldCopier.h"

namespace lf {

namespace {

GameObject& CopyStructure(const GameObject& source, Scene& scene, Transform* parent,
                          std::unordered_map<Object*, Object*>& remap,
                          std::vector<std::pair<Component*, Component*>>& pairs) {
    GameObject& copy = scene.CreateConstructing(source.Name(), parent);
    copy.SetLayer(source.Layer());
    copy.SetActive(source.ActiveSelf());
    const Transform& st = source.GetTransform();
    Transform& ct = copy.GetTransform();
    ct.SetLocalPosition(st.LocalPosition());
    ct.SetLocalRotation(st.LocalRotation());
    ct.SetLocalScale(st.LocalScale());
    // The const_cast only makes a map key; the source is not changed through it.
    remap[const_cast<GameObject*>(&source)] = &copy;
    remap[const_cast<Transform*>(&st)] = &ct;
    for (const auto& c : source.Components()) {
        // The copy already has its own transform, whose pose was set above, so the source's
        // transform is not added as a second component.
        if (c.get() == &st) continue;
        const Component& component = *c;
        // typeid of the reference gives the component's actual class, not Component.
        const ComponentType* type = TypeRegistry::Global().FindComponent(typeid(component));
        if (!type || !type->create) {
            scene.GetEngine().GetLog().Write("cannot copy component \"" + std::string(c->TypeName()) +
                                             "\" of \"" + source.Path() + "\": not registered");
            // The rest of the object is still copied. The skipped component gets no entry in
            // `remap` or `pairs`.
            continue;
        }
        Component& added = copy.AddComponent(type->create());
        remap[c.get()] = &added;
        pairs.emplace_back(c.get(), &added);
    }
    for (Transform* child : st.Children())
        CopyStructure(child->GetGameObject(), scene, &ct, remap, pairs);
    return copy;
}

}  // namespace

GameObject& CopyTree(const GameObject& source, Scene& scene, Transform* parent,
                     std::unordered_map<Object*, Object*>& remap) {
    std::vector<std::pair<Component*, Component*>> pairs;
    GameObject& root = CopyStructure(source, scene, parent, remap, pairs);
    for (auto& [from, to] : pairs) CopyFields(*from, *to, remap);
    return root;
}

}  // namespace lf
