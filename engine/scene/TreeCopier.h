#pragma once

#include <unordered_map>

namespace lf {

class GameObject;
class Object;
class Scene;
class Transform;

// Copies an object tree into a scene, constructing (nothing wakes): names,
// layers, active flags, local poses, components and their fields, with
// references inside the tree re-pointed at the copies. `remap` receives
// every source object and component with its copy.
GameObject& CopyTree(const GameObject& source, Scene& scene, Transform* parent,
                     std::unordered_map<Object*, Object*>& remap);

}  // namespace lf
