/*
 * Looks up registered component types, asset types and operations, with null or false when nothing
 * matches. The pointers lead into the registry's maps, whose nodes stay put as more types
 * register.
 */
#include "engine/reflection/TypeRegistry.h"

namespace lf {

TypeRegistry& TypeRegistry::Global() {
    // Built on the first call, so static registrars can run in any order across source files.
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = _components.find(name);
    return it == _components.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
    // The same name string first, as comparing type_index compares the names.
    for (const auto& [name, t] : _components)
        if (t.type.name() == type.name()) return &t;
    // One type can have separate name strings across shared libraries; full equality still matches
    // them.
    for (const auto& [name, t] : _components)
        if (t.type == type) return &t;
    return nullptr;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : &it->second;
}

// The component's own type wins. After that the first match in name order does, so a base named A
// is tried before B, however near either is in the hierarchy.
const Operation* TypeRegistry::FindOperation(const Component& component, std::string_view op) const {
    if (const ComponentType* own = FindComponent(typeid(component)))
        if (const Operation* o = own->FindOperation(op)) return o;
    // Inherited from a registered base.
    for (const auto& [name, t] : _components)
        if (t.isInstance(component))
            if (const Operation* o = t.FindOperation(op)) return o;
    return nullptr;
}

bool TypeRegistry::AnyHasOperation(std::string_view op) const {
    for (const auto& [name, t] : _components)
        if (t.FindOperation(op)) return true;
    return false;
}

}  // namespace lf
