/*
 * Stores each object's pose relative to its parent and derives the world pose by walking up the
 * parent chain on each call, with nothing cached. World setters go the other way, turning the
 * value into the parent's space before storing it, so a parent's move carries its children along.
 * SetParent keeps both ends of the link, parent pointer and child list, in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace lf {

namespace {
// A zero scale axis maps to 0 rather than to infinity when a point is brought into local space.
float SafeInverse(float v) { return v == 0 ? 0 : 1 / v; }
}  // namespace

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    _localRotation = _parent ? Quaternion::Inverse(_parent->Rotation()) * q : q;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::Self) translation = TransformDirection(translation);
    SetPosition(Position() + translation);
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        _localRotation = _localRotation * turn;
    else
        SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 forward = worldPosition - Position();
    // A target within a millionth of a unit gives no direction to face, so the rotation stays.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in reverse, starting
    // from the outermost parent.
    Vector3 local = _localPosition + _localRotation * Vector3::Scale(_localScale, p);
    return _parent ? _parent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    if (_parent) p = _parent->InverseTransformPoint(p);
    const Vector3 unrotated = Quaternion::Inverse(_localRotation) * (p - _localPosition);
    return Vector3{unrotated.x * SafeInverse(_localScale.x),
                   unrotated.y * SafeInverse(_localScale.y),
                   unrotated.z * SafeInverse(_localScale.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    return Quaternion::Inverse(Rotation()) * d;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // An empty path yields this transform itself; among children of the same name only the first
    // is followed.
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children)
            if (c->GetGameObject().Name() == name) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf counts the transform itself, so neither it nor a descendant can become its parent
    // and close a loop.
    if (parent == _parent || (parent && parent->IsChildOf(*this))) return;
    // Read before relinking, since both depend on the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) SetPositionAndRotation(position, rotation);
    GetGameObject().RefreshActive();
}

}  // namespace lf
