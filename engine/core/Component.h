#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace lf {

class Behaviour;
class Engine;
class FieldVisitor;
class GameObject;
class Scene;
class Transform;

// Something attached to one game object. Authored fields are declared once in
// Fields(); the scene loader, template copying and the linter all use it.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    template <class T>
    T* GetComponent() const;

    virtual void Fields(FieldVisitor&) {}
    // After loading and reference resolution: a non-empty text fails the
    // load, e.g. "field \"_onClick\": operation \"Go\" is not registered".
    virtual std::string Check() const { return {}; }
    // An authored reference left unset that the component can run without,
    // e.g. "field \"_bullet\": not set, the gun does not fire". The loader
    // reports the line and loads on; only the behaviour that needs it stops.
    virtual std::string MissingReference() const { return {}; }
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // The registered type name, for messages.
    std::string_view TypeName() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

// Destroys a component at the end of the frame.
void Destroy(Component& component);

}  // namespace lf
