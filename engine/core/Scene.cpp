#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace lf {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    // Again, for anything made in an unloaded scene since.
    Unload();
}

void Scene::Unload() {
    _unloading = true;
    // Index loop: OnDisable and OnDestroy may make objects (an effect on
    // death); they must end properly too, or their routines outlive them.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject& o = *_objects[i];
        const Transform* parent = o.GetTransform().Parent();
        if (!o._destroyed && (!parent || parent->GetGameObject()._destroyed)) DestroyNow(o);
    }
    for (const auto& o : _objects) {
        for (const auto& c : o->_components) c->ReleaseHandle();
        o->ReleaseHandle();
    }
}

GameObject& Scene::Create(std::string name, Transform* parent, bool constructing) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), constructing));
    GameObject& o = *object;
    _objects.push_back(std::move(object));
    if (parent) {
        o._transform->_parent = parent;
        parent->_children.push_back(o._transform);
    }
    o.RefreshActive();
    return o;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return Create(std::move(name), parent, false);
}

GameObject& Scene::CreateConstructing(std::string name, Transform* parent) {
    return Create(std::move(name), parent, true);
}

void Scene::FinishConstruction(GameObject& root) {
    root.FinishConstruction();
    root.RefreshActive();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (!o->GetTransform().Parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : _objects)
            if (o->Name() == nameOrPath && !o->_destroyPending) return o.get();
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : _objects) {
        if (o->GetTransform().Parent() || o->Name() != rootName) continue;
        if (Transform* t = o->GetTransform().Find(nameOrPath.substr(slash + 1)))
            return &t->GetGameObject();
    }
    return nullptr;
}

void Scene::QueueStart(Behaviour& b) {
    if (b._startQueued) return;
    b._startQueued = true;
    _startQueue.emplace_back(&b);
}

void Scene::RunStarts() {
    // Index loop: a Start may enable or copy in further behaviours.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Behaviour* b = _startQueue[i].Get();
        if (!b) continue;
        b->_startQueued = false;
        if (b->_live && !b->_started) {
            b->_started = true;
            RefreshTicking(*b);
            b->Start();
        }
    }
    _startQueue.clear();
}

template <void (Behaviour::*Moment)()>
void Scene::Dispatch() {
    // Behaviours created during the pass wait for their Start next frame.
    // Index loop: a moment may add behaviours and so move the list.
    const std::size_t n = _ticking.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = _ticking[i]) (b->*Moment)();
}

void Scene::FixedUpdate() { Dispatch<&Behaviour::FixedUpdate>(); }
void Scene::Update() { Dispatch<&Behaviour::Update>(); }
void Scene::LateUpdate() { Dispatch<&Behaviour::LateUpdate>(); }

void Scene::Register(Behaviour& b) {
    b._sceneIndex = _behaviours.size();
    _behaviours.push_back(&b);
    _ticking.push_back(nullptr);
    ++_behaviourCount;
    RefreshTicking(b);
}

void Scene::Unregister(Behaviour& b) {
    if (_unloading) return;  // the whole list goes with the scene
    const std::size_t i = b._sceneIndex;
    if (i >= _behaviours.size() || _behaviours[i] != &b) return;
    _behaviours[i] = nullptr;
    _ticking[i] = nullptr;
    --_behaviourCount;
    _behavioursHaveGaps = true;
}

void Scene::RefreshTicking(Behaviour& b) {
    const std::size_t i = b._sceneIndex;
    if (i >= _behaviours.size() || _behaviours[i] != &b) return;
    _ticking[i] = b._live && b._started ? &b : nullptr;
}

void Scene::CompactBehaviours() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (!b) continue;
        b->_sceneIndex = kept;
        _behaviours[kept] = b;
        _ticking[kept] = _ticking[i];
        ++kept;
    }
    _behaviours.resize(kept);
    _ticking.resize(kept);
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyPending) return;
    object._destroyPending = true;
    _destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (&component == &component.GetGameObject().GetTransform()) {
        Destroy(component.GetGameObject());
        return;
    }
    _destroyComponents.emplace_back(&component);
}

void Scene::ProcessDestroys() {
    // OnDisable and OnDestroy may destroy more, of either kind; all of it goes this frame.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        const std::vector<Ref<Component>> components = std::exchange(_destroyComponents, {});
        for (const auto& ref : components)
            if (Component* c = ref.Get(); c && !c->GetGameObject()._destroyed) DestroyNow(*c);
        const std::vector<Ref<GameObject>> objects = std::exchange(_destroyObjects, {});
        for (const auto& ref : objects)
            if (GameObject* o = ref.Get(); o && !o->_destroyed) DestroyNow(*o);
    }
    // One pass over the scene's list for everything that went this frame.
    if (_objectsHaveGaps) {
        std::erase_if(_objects, [](const auto& o) { return o->_destroyed; });
        _objectsHaveGaps = false;
    }
    if (_behavioursHaveGaps) {
        CompactBehaviours();
        _behavioursHaveGaps = false;
    }
}

void Scene::DestroyNow(Component& component) {
    GameObject& owner = component.GetGameObject();
    if (Behaviour* b = component.AsBehaviour()) {
        if (b->_live) {
            b->SetLive(false);
            b->OnDisable();
        }
        if (b->_awoken) {
            b->OnDestroy();
            Unregister(*b);
        }
        // After OnDestroy: its object is still active, so it may have started one.
        _engine.Routines().StopOwnedBy(*b);
    }
    owner.RemoveComponent(component);
}

void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    const auto take = [&tree](GameObject& o) {
        o._destroyPending = true;
        o._destroyed = true;
        tree.push_back(&o);
    };
    take(object);
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->GetTransform().Children()) take(child->GetGameObject());
    object.RefreshActive();  // OnDisable for the whole tree, routines end
    // Index loops: OnDisable and OnDestroy may add components, or children
    // to a dying object; those go with it rather than hang off freed parents.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject& o = *tree[i];
        for (std::size_t k = 0; k < o._components.size(); ++k)
            if (Behaviour* b = o._components[k]->AsBehaviour()) {
                if (b->_awoken) {
                    b->OnDestroy();
                    Unregister(*b);
                }
                _engine.Routines().StopOwnedBy(*b);
            }
        for (Transform* child : o.GetTransform().Children())
            if (!child->GetGameObject()._destroyed) take(child->GetGameObject());
    }
    if (Transform* parent = object.GetTransform().Parent()) {
        std::erase(parent->_children, &object.GetTransform());
        object.GetTransform()._parent = nullptr;
    }
    // Freed with the scene's list at the end of ProcessDestroys (or with the scene).
    if (!_unloading) _objectsHaveGaps = true;
}

}  // namespace lf
