#pragma once

#include <unordered_map>

namespace lf {

class Component;
class Object;

// Copies one component's authored fields onto another of the same type.
// References to objects in `remap` (the copied tree) are re-pointed at the
// copies; all others are kept.
void CopyFields(Component& from, Component& to, const std::unordered_map<Object*, Object*>& remap);

}  // namespace lf
