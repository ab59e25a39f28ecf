#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"
#include "engine/core/TypeNames.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/DataAsset.h"
#include "engine/reflection/FieldVisitor.h"

namespace lf {

enum class ArgKind { None, Bool, Number, Text };

// An operation that designer-bound lists and animation clip events may call
// on a component by name.
struct Operation {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OperationArg&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    // Empty for abstract bases, which register only their operations.
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::map<std::string, Operation, std::less<>> operations;

    const Operation* FindOperation(std::string_view op) const {
        auto it = operations.find(op);
        return it == operations.end() ? nullptr : &it->second;
    }
};

struct AssetType {
    std::string name;
    std::function<std::unique_ptr<DataAsset>()> create;
};

// Collects a class's callable operations:
//   static void Operations(OperationList<Game>& ops) {
//       ops("StartLevel", &Game::StartLevel);
//   }
template <class C>
class OperationList {
public:
    explicit OperationList(std::map<std::string, Operation, std::less<>>& out) : _out(out) {}

    template <class R, class B>
    void operator()(std::string name, R (B::*fn)()) {
        _out[std::move(name)] = {ArgKind::None, [fn](Component& c, const OperationArg&) {
                                     (static_cast<C&>(c).*fn)();
                                 }};
    }
    template <class R, class B>
    void operator()(std::string name, R (B::*fn)(bool)) {
        _out[std::move(name)] = {ArgKind::Bool, [fn](Component& c, const OperationArg& a) {
                                     (static_cast<C&>(c).*fn)(std::get<bool>(a));
                                 }};
    }
    template <class R, class B>
    void operator()(std::string name, R (B::*fn)(float)) {
        _out[std::move(name)] = {ArgKind::Number, [fn](Component& c, const OperationArg& a) {
                                     (static_cast<C&>(c).*fn)(std::get<float>(a));
                                 }};
    }
    template <class R, class B>
    void operator()(std::string name, R (B::*fn)(int)) {
        _out[std::move(name)] = {
            ArgKind::Number, [fn](Component& c, const OperationArg& a) {
                (static_cast<C&>(c).*fn)(Mathf::ToIntSaturated(std::get<float>(a)));
            }};
    }
    template <class R, class B, class S>
        requires std::is_convertible_v<const std::string&, S>
    void operator()(std::string name, R (B::*fn)(S)) {
        _out[std::move(name)] = {ArgKind::Text, [fn](Component& c, const OperationArg& a) {
                                     (static_cast<C&>(c).*fn)(std::get<std::string>(a));
                                 }};
    }

private:
    std::map<std::string, Operation, std::less<>>& _out;
};

// Every component and data asset type by name. Filled from static
// registrars (LF_REGISTER_COMPONENT), so it is code metadata, not state.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    void RegisterComponent(std::string name) {
        ComponentType t{name, typeid(T), {},
                        [](const Component& c) { return CachedCast<T>(&c) != nullptr; },
                        {}};
        if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::make_unique<T>(); };
        if constexpr (requires(OperationList<T>& ops) { T::Operations(ops); }) {
            OperationList<T> ops(t.operations);
            T::Operations(ops);
        }
        TypeNames::Set(typeid(T), name);
        _components.insert_or_assign(std::move(name), std::move(t));
    }
    template <class T>
    void RegisterAsset(std::string name) {
        _assets.insert_or_assign(name, AssetType{name, [] { return std::make_unique<T>(); }});
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const AssetType* FindAsset(std::string_view name) const;
    // The operation `op` of the component's type or of one it derives from.
    const Operation* FindOperation(const Component& component, std::string_view op) const;
    // Whether any registered type has an operation `op` (what a call by name
    // could reach, checked without an object).
    bool AnyHasOperation(std::string_view op) const;

private:
    std::map<std::string, ComponentType, std::less<>> _components;
    std::map<std::string, AssetType, std::less<>> _assets;
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        TypeRegistry::Global().RegisterComponent<T>(name);
    }
};
template <class T>
struct AssetRegistrar {
    explicit AssetRegistrar(const char* name) { TypeRegistry::Global().RegisterAsset<T>(name); }
};

}  // namespace lf

// Use once in the component's source file, inside namespace lf.
#define LF_REGISTER_COMPONENT(Type) \
    static const ::lf::ComponentRegistrar<Type> lfComponentRegistrar##Type(#Type)
#define LF_REGISTER_ASSET(Type) \
    static const ::lf::AssetRegistrar<Type> lfAssetRegistrar##Type(#Type)
