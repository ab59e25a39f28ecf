/*
 * Gives target detection tests a robot with two guns, legs and a detecting volume, along with
 * things to put in front of it. SetUp writes the shot and enemy templates, opens the scene and
 * keeps pointers to the parts the tests watch. Tests then place enemies from templates, or walls
 * and monsters built in code, and step the physics so that the detector notices them. Damage and
 * deaths are left to the tests, since the shots carry no damage.
 */
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "game/garage/Leg.h"
#include "game/player/Health.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/Machinegun.h"
#include "game/weapons/TargetDetector.h"
#include "game/world/Enemy.h"
#include "game/world/Monster.h"

namespace lf::test {

// A barricade or house as target detection sees it: a damageable target with
// an award that is not an enemy.
class Wall final : public Behaviour, public ITarget, public IDamageable, public IAward {
public:
    // Death is read from the health, not from a flag, so it holds as soon as the value reaches
    // zero, even before Die has run.
    bool IsDied() const override { return _health.Value() <= 0; }
    Vector3 Position() const override { return GetTransform().Position(); }
    // The lf:: is needed because the method hides the type of the same name inside the class.
    lf::Health& Health() override { return _health; }
    // Differs from the 5 of the enemy templates and the 100 of the test monster, so a sum of money
    // tells who was paid for: 12 is one wall and one enemy.
    int Award() const override { return 7; }
    // With 10 health, a hit of 4 leaves 6 and the wall stands; a further hit of 6 brings it to
    // zero and calls Die.
    void TakeDamage(int damage) override {
        _health.TakeDamage(damage);
        if (_health.Value() <= 0) Die();
    }
    void Die() override {
        // Raised before the object is destroyed, so that listeners still receive a live wall whose
        // award and position they can read.
        Died.Raise(*this);
        Destroy(GetGameObject());
    }

private:
    lf::Health _health{10};
};

// A monster by its roles, for the start of the fight.
class TestMonster final : public Monster {
public:
    bool IsDied() const override { return _health.Value() <= 0; }
    Vector3 Position() const override { return GetTransform().Position(); }
    lf::Health& Health() override { return _health; }
    int Award() const override { return 100; }
    void TakeDamage(int damage) override {
        _health.TakeDamage(damage);
        if (_health.Value() <= 0) Die();
    }
    // Unlike the wall, the monster only announces its death; its object stays in the scene, so a
    // test can still look at it afterwards.
    void Die() override { Died.Raise(*this); }

private:
    // Five times the wall's health, so a hit of 10 that ends a wall leaves the monster at 40.
    lf::Health _health{50};
};

// The robot with two limb guns, legs, a stop detector, target detection on a
// child volume 0..20 m ahead and the closing-in state, which its level start
// enters; enemy templates of every kind to place.
inline const char* const DETECTOR_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "layer": "Player", "components": [
     {"type": "Player"},
     {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1]},
     {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
     {"type": "MoverOptions", "_model": {"object": "model"},
      "_stopDetector": {"object": "robot", "component": "StopDetector"}},
     {"type": "StopDetector", "_enemyMask": {"layers": ["Enemy"]}, "_obstacleMask": {"layers": ["Obstacle"]},
      "_searchingEnemycollider": {"object": "enemy_box", "component": "BoxCollider"},
      "_searchingObstaclecollider": {"object": "obstacle_box", "component": "BoxCollider"}},
     {"type": "Attacker", "_cooldownTime": 0.5},
     {"type": "StateMachine", "_firstState": {"object": "robot", "component": "AttackMover"}},
     {"type": "AttackMover", "_attacker": {"object": "robot", "component": "Attacker"},
      "_targetDetector": {"object": "detector", "component": "TargetDetector"}},
     {"type": "AttackTransition", "_targetState": {"object": "robot", "component": "AttackMover"}},
     {"type": "PlayerWeaponsHolder", "_automaticWeapons": [
        {"object": "left_gun", "component": "Machinegun"},
        {"object": "right_gun", "component": "Machinegun"}]}],
   "children": [
     {"id": "model", "name": "Model"},
     {"id": "legs", "name": "Legs", "active": false, "components": [
        {"type": "Leg", "_options": {"_moveSpeed": 4, "_rotationSpeed": 2, "_borderOffset": 3,
                                     "_stopDistance": 4, "_attackDistance": 2, "_lookSpeed": 90}}]},
     {"id": "left_gun", "name": "LeftGun", "position": [-1, 1, 0], "components": [
        {"type": "Machinegun", "_shootPoint": {"object": "left_muzzle"}, "_cooldownTime": 0.25,
         "_lookSpeed": 720, "_minSpeed": 1, "_maxSpeed": 1, "_shootDistance": 40,
         "_bullet": {"template": "templates/shot.json"}}],
      "children": [{"id": "left_muzzle", "name": "Muzzle"}]},
     {"id": "right_gun", "name": "RightGun", "position": [1, 1, 0], "components": [
        {"type": "Machinegun", "_shootPoint": {"object": "right_muzzle"}, "_cooldownTime": 0.25,
         "_lookSpeed": 720, "_minSpeed": 1, "_maxSpeed": 1, "_shootDistance": 40,
         "_bullet": {"template": "templates/shot.json"}}],
      "children": [{"id": "right_muzzle", "name": "Muzzle"}]},
     {"id": "enemy_box", "name": "EnemyBox", "layer": "Detector", "position": [0, 1, 0],
      "scale": [1, 1, 0.5], "components": [{"type": "BoxCollider", "isTrigger": true}]},
     {"id": "obstacle_box", "name": "ObstacleBox", "layer": "Detector", "position": [0, 1, 0],
      "scale": [1, 1, 0.5], "components": [{"type": "BoxCollider", "isTrigger": true}]},
     {"id": "detector", "name": "Detector", "layer": "Detector", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 10], "size": [20, 8, 20]},
        {"type": "TargetDetector", "_player": {"object": "robot", "component": "Player"},
         "_playerWeapons": {"object": "robot", "component": "PlayerWeaponsHolder"},
         "_moverOptions": {"object": "robot", "component": "MoverOptions"}}]}]}
]})";

// With the robot at the origin, the detecting volume spans x from -10 to 10, y from -3 to 5 and z
// from 0 to 20. Choose places for enemies with these limits in mind.
class DetectorFixture : public RobotFixture {
protected:
    // The guns' cooldown of 0.25 s is two of these ticks and the attacker's 0.5 s is four, all
    // exact in binary.
    static constexpr float DT = 0.125f;

    void SetUp() override {
        RobotFixture::SetUp();
        // A shot that flies nowhere fast and hurts nothing, so tests decide deaths.
        content.Write("templates/shot.json", R"({"name": "Shot", "layer": "Debris", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.01},
            {"type": "MachinegunBullet", "_damage": 0, "_destroyTime": 0.1}]})");
        // Each kind serves as the file name, the object name and the component type, so "Soldier"
        // gives templates/Soldier.json with a Soldier component. All four get 20 health, an award
        // of 5 and the same box, so tests can swap kinds without changing their numbers.
        for (const char* kind : {"Soldier", "Vehicle", "AttackHelicopter", "Enemy"})
            content.Write(std::string("templates/") + kind + ".json",
                          std::string(R"({"name": ")") + kind + R"(", "layer": "Enemy", "components": [
                {"type": ")" + kind + R"(", "_health": 20, "_award": 5, "_offsetY": 1},
                {"type": "BoxCollider", "size": [1, 2, 1]}]})");
        // The templates are written first because the guns in the scene refer to
        // templates/shot.json.
        Open(DETECTOR_SCENE);
        // These pointers belong to the scene just opened; a test that opens another one has to
        // look them up again.
        robot = &Find<Player>("Robot");
        robot->Health().AddHealth(100);
        detector = &Find<TargetDetector>("Robot/Detector");
        left = &Find<Machinegun>("Robot/LeftGun");
        right = &Find<Machinegun>("Robot/RightGun");
        // The legs object is inactive in the scene, so the robot gets its leg through this call.
        // The leg's options carry the speeds and the stop and attack distances.
        robot->ChangeLeg(Find<Leg>("Robot/Legs"));
    }

    // An enemy of the kind ("Soldier", "Vehicle", ...) at a place; it enters
    // the volume at the next physics step when it stands inside.
    Enemy& Place(const std::string& kind, Vector3 at) {
        // The kind must be one of the four written in SetUp. A failed load is reported with its
        // error text, but EXPECT_TRUE does not end the test there.
        auto t = engine->Get<AssetLibrary>().LoadTemplate("templates/" + kind + ".json");
        EXPECT_TRUE(t) << t.Error();
        // The lookup goes by the base class, so one method serves every kind.
        return *Instantiate(*t.Value()->root, at, Quaternion::Identity()).GetComponent<Enemy>();
    }
    template <class T>
    T& PlaceOther(const std::string& name, Vector3 at, const std::string& layer = "Obstacle") {
        GameObject& o = engine->ActiveScene()->CreateObject(name);
        // The layer name must be one the engine knows, as the result is dereferenced directly.
        o.SetLayer(*engine->Get<Layers>().NameToLayer(layer));
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize({1, 3, 1});
        // The component comes last, so it is added to an object that already has its layer, its
        // place and its collider.
        return o.AddComponent<T>();
    }
    // The money the robot has been paid so far.
    void CountMoney() {
        // Counts only what is paid after this call. Call it once for each test, because a second
        // subscription would add every payment twice.
        robot->MoneyAdded.Subscribe([this](int money) { paid += money; });
    }
    // Lets the detector see what stands in its volume.
    void Step() { Ticks(1, 0.025f); }

    Player* robot = nullptr;
    TargetDetector* detector = nullptr;
    Machinegun* left = nullptr;
    Machinegun* right = nullptr;
    // Stays at zero until CountMoney has been called, even if the robot is paid.
    int paid = 0;
};

}  // namespace lf::test
