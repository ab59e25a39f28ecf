#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animator;
class Enemy;

// Plays a unit's shooting and idle animations from its events.
class EnemyAnimation : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShooted();
    void OnTargetLost();

    Ref<Enemy> _enemy;
    Ref<Animator> _animator;
};

}  // namespace lf
