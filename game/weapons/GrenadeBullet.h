#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TemplateRef.h"
#include "game/weapons/DamageCollider.h"

namespace lf {

class IDamageable;
class Monster;
class Player;
class Transform;

// A grenade launched at the robot: it homes on it in a straight line, asks
// for its detonation button when close, and hurts what it touches first. A
// tutorial grenade halts near the robot and waits for the tap.
class GrenadeBullet final : public DamageCollider {
public:
    void Fields(FieldVisitor& f) override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    bool IsTutorial() const { return _isTutorial; }
    bool IsStopped() const { return _isStopped; }

    void Init(Player& player, bool isTutorial);
    // Detonates harmlessly where it is.
    void Explosion();
    void EndTutorial();
    void StopGrenade();

    // Every frame while within _showButtonDistance of the robot.
    Event<> ButtonShowed;
    Event<> TutorialShowed;
    Event<> TutorialEnded;

private:
    void OnDied(IDamageable&);
    void OnFought(Monster&);
    void OnPrepeared(Transform&, Monster&, bool);
    void Unsubscribe();

    TemplateRef _impactPrefab;
    float _speed = 0;
    Vector3 _offset;
    float _showButtonDistance = 0;
    float _stopButtonRotationDistance = 0;
    float _tutorialDistance = 0;
    static constexpr float _stopSpeed = 0;
    Ref<Player> _player;
    bool _isTutorial = false;
    bool _isStopped = false;
};

}  // namespace lf
