#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace lf {

GameObject::GameObject(Scene& scene, std::string name, bool constructing)
    : _scene(&scene), _name(std::move(name)), _constructing(constructing) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Last attached first, so the transform outlives every component that reads it.
    while (!_components.empty()) _components.pop_back();
}

Engine& GameObject::GetEngine() const { return _scene->GetEngine(); }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy)
        if (Behaviour* b = c.AsBehaviour()) b->Activate();
    return c;
}

void GameObject::RemoveComponent(Component& component) {
    std::erase_if(_components, [&](const auto& c) { return c.get() == &component; });
}

void GameObject::CollectActiveChanges(std::vector<GameObject*>& changed) {
    const Transform* parent = _transform->Parent();
    const bool want = !_constructing && !_destroyed && _activeSelf &&
                      (!parent || parent->GetGameObject()._activeInHierarchy);
    if (want == _activeInHierarchy) return;
    _activeInHierarchy = want;
    changed.push_back(this);
    for (Transform* child : _transform->Children()) child->GetGameObject().CollectActiveChanges(changed);
}

void GameObject::RefreshActive() {
    // The whole subtree's flags change first and the moments run after, object
    // by object: a moment sees its children active already, and a copy made
    // under one of them wakes at once.
    std::vector<GameObject*> changed;
    CollectActiveChanges(changed);
    if (changed.empty()) return;
    const bool want = _activeInHierarchy;
    for (GameObject* o : changed) {
        // Index loop: a moment may add components.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            // A moment may have turned the object back; that nested refresh did the rest.
            if (o->_activeInHierarchy != want) break;
            if (Behaviour* b = o->_components[i]->AsBehaviour()) {
                if (want)
                    b->Activate();
                else
                    b->Deactivate();
            }
        }
    }
}

void GameObject::FinishConstruction() {
    _constructing = false;
    for (Transform* child : _transform->Children()) child->GetGameObject().FinishConstruction();
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const Transform* t = _transform->Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

void Destroy(GameObject& object) { object.GetScene().Destroy(object); }

}  // namespace lf
