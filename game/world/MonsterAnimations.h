/*
 * Holds the link between a monster and an animator on the same object, listening to the monster
 * while enabled.
 */
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animator;
class Monster;

// Drives the monster's animator from the monster's events.
class MonsterAnimations final : public Behaviour {
public:
    std::string MissingReference() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDisabled();
    void OnWon();
    void OnAttackStarted();

    // Both stay null when Awake finds no such component, so the methods test them before use.
    Ref<Monster> _monster;
    Ref<Animator> _animator;
};

}  // namespace lf
