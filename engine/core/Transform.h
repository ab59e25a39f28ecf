/*
 * Stores a pose relative to the parent as three plain fields, with world-space values offered on
 * top of them. The local accessors touch only those fields, while the axis vectors, world Euler
 * angles and TransformDirection all start from Rotation(), and SetEulerAngles and SetForward both
 * end in SetRotation. Parent and child links are raw pointers kept on both sides, so the two must
 * change together. GameObject and Scene are friends and can reach the fields directly.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Space.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lf {

// Position, rotation and scale of a game object, relative to its parent.
// Every game object has exactly one, created with it.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    // Only the quaternion is kept, so LocalEulerAngles() works the angles out again and may return
    // a different triple that describes the same rotation.
    void SetLocalEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 LossyScale() const;

    // Each axis getter calls Rotation() anew; code that needs several axes can read the rotation
    // once and multiply it itself.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const;

    Transform* Parent() const { return _parent; }
    // Re-parents; keeps the world pose unless told otherwise. Refuses cycles.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    // There is no bounds check: i must be below ChildCount().
    Transform& GetChild(std::size_t i) const { return *_children[i]; }
    // This is the live list, not a copy, so a loop over it must not add or remove children on the
    // way.
    const std::vector<Transform*>& Children() const { return _children; }
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& Root();

private:
    friend class GameObject;
    friend class Scene;

    Vector3 _localPosition;
    Quaternion _localRotation;
    // Starts at one rather than zero, which would collapse everything under this object to a
    // point.
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace lf
