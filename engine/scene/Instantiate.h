#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TemplateRef.h"

namespace lf {

class GameObject;
class Transform;

// Copies a template (or a live object) into the active scene at a pose:
// Awake and OnEnable run at once, Start before its first Update. References
// inside the copied tree point at the copies; others are kept. A null
// template gives null.
GameObject* Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace lf
