/*
 * Passes a component's requests on to its game object, its scene or the type-name lookup.
 */
#include "engine/core/Component.h"

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeNames.h"

namespace lf {

// _gameObject is set only after construction, so a component's constructor must not call these.
Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
Scene& Component::GetScene() const { return _gameObject->GetScene(); }
Engine& Component::GetEngine() const { return _gameObject->GetEngine(); }
std::string_view Component::TypeName() const { return TypeNames::Of(typeid(*this)); }

void Destroy(Component& component) { component.GetScene().Destroy(component); }

}  // namespace lf
