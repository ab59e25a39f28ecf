#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lf {

class Behaviour;
class Engine;

// The objects of one loaded scene, and the per-frame dispatch over their
// behaviours in creation order.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex = -1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Unloading: every object is disabled and destroyed.
    ~Scene();
    // The same, keeping the memory: every object gets OnDisable and
    // OnDestroy and every reference to one reads null, but code still running
    // on one (the behaviour that switched scenes) may finish. Idempotent.
    void Unload();

    Engine& GetEngine() const { return _engine; }
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }

    // A new, active object whose components wake as they are added.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A new object whose components wake only at FinishConstruction; the
    // loader uses it to set fields and references first.
    GameObject& CreateConstructing(std::string name, Transform* parent = nullptr);
    // Wakes a tree built with CreateConstructing: Awake then OnEnable for
    // each component of each active object, in order.
    void FinishConstruction(GameObject& root);

    void Destroy(GameObject& object);
    void Destroy(Component& component);

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> Roots() const;
    // By name, or by a path of names from a root ("Robot/Arm").
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : _objects)
            if (!o->_destroyed && (includeInactive || o->ActiveInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : _objects)
            if (!o->_destroyed && (includeInactive || o->ActiveInHierarchy()))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // Frame phases, called by the engine.
    void RunStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void ProcessDestroys();

    std::size_t BehaviourCount() const { return _behaviourCount; }

private:
    friend class Behaviour;
    friend class GameObject;

    GameObject& Create(std::string name, Transform* parent, bool constructing);
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    // Puts a behaviour on or off the update list as it becomes live and started or stops.
    void RefreshTicking(Behaviour& b);
    void CompactBehaviours();
    void QueueStart(Behaviour& b);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    template <void (Behaviour::*Moment)()>
    void Dispatch();

    Engine& _engine;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // Every awoken behaviour in creation order, and beside it the same
    // behaviour where it is live and started (else null): the update passes
    // read only the second, so they touch no behaviour they will not call.
    std::vector<Behaviour*> _behaviours;
    std::vector<Behaviour*> _ticking;
    std::size_t _behaviourCount = 0;
    bool _behavioursHaveGaps = false;
    bool _objectsHaveGaps = false;
    std::vector<Ref<Behaviour>> _startQueue;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    bool _unloading = false;
};

}  // namespace lf
