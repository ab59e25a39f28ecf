#pragma once

#include "engine/core/Ref.h"

namespace lf {

class Component;
class IDamageable;
class ITarget;

// What the target searches tell apart.
enum class TargetKind { Other, Enemy, Soldier, Vehicle, AttackHelicopter };

// A damageable target on the detector's list, read as its roles. The roles
// and the kind are worked out once when it is listed, since the searches
// read every entry many times a second; they are handed out only while the
// target still exists.
class ListedTarget {
public:
    // `damageable` must also be an ITarget and a component.
    explicit ListedTarget(IDamageable& damageable);

    IDamageable* Damageable() const { return _component ? _damageable : nullptr; }
    ITarget* Target() const { return _component ? _target : nullptr; }
    TargetKind Kind() const { return _kind; }

private:
    Ref<Component> _component;
    IDamageable* _damageable;
    ITarget* _target;
    TargetKind _kind;
};

}  // namespace lf
