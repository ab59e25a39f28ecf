#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace lf {

class Engine;
class Scene;

// A named thing in a scene: a transform, a layer, an active flag and its
// components in attach order. Owned by its scene at a stable address.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Immediate: OnDisable (and the end of routines) or OnEnable, for the
    // object and its children.
    void SetActive(bool active);

    // Destroy has been called; the object goes at the end of the frame.
    bool IsDestroyed() const { return _destroyPending; }

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponent(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = CachedCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->Children())
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->Parent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // "Robot/Arm/Gun", for messages.
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;

    GameObject(Scene& scene, std::string name, bool constructing);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        for (Transform* child : _transform->Children())
            child->GetGameObject().CollectInChildren<T>(out, includeInactive);
    }

    // Brings ActiveInHierarchy up to date for this object and its children,
    // running the moments that go with the change.
    void RefreshActive();
    void CollectActiveChanges(std::vector<GameObject*>& changed);
    void FinishConstruction();
    void RemoveComponent(Component& component);

    Scene* _scene;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _constructing;
    bool _destroyPending = false;
    bool _destroyed = false;
    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

// Destroys an object and its children at the end of the frame.
void Destroy(GameObject& object);

}  // namespace lf
