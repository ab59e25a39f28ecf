#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lf::test {

// Writes every physics callback it gets as "Name.Moment(Other)" into a
// shared journal, and keeps the last collision.
class ContactLog : public Behaviour {
public:
    explicit ContactLog(std::vector<std::string>& journal) : _journal(journal) {}

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", *c.collider);
        last = c;
    }

    Collision last;

private:
    void Note(const char* what, Collider& other) {
        _journal.push_back(GetGameObject().Name() + "." + what + "(" +
                           other.GetGameObject().Name() + ")");
    }
    std::vector<std::string>& _journal;
};

// An engine with its own layers and a physics world made from them, and an
// empty scene. Layer pairs that do not collide: Bullet-Bullet, Trigger-Enemy.
class PhysicsFixture : public testing::Test {
protected:
    enum Layer { DEFAULT, PLAYER, ENEMY, BULLET, TRIGGER };

    PhysicsFixture() {
        engine.Provide(std::make_unique<Layers>(
            std::vector<std::string>{"Default", "Player", "Enemy", "Bullet", "Trigger"}));
        PhysicsSettings settings;
        settings.SetCollide(BULLET, BULLET, false);
        settings.SetCollide(TRIGGER, ENEMY, false);
        world = &engine.Provide(std::make_unique<PhysicsWorld>(engine, settings));
        engine.CreateScene("Physics");
    }

    Scene& scene() { return *engine.ActiveScene(); }
    GameObject& Make(const std::string& name, Vector3 position, int layer = DEFAULT) {
        GameObject& o = scene().CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        return o;
    }
    BoxCollider& Box(GameObject& o, Vector3 size, bool trigger = false) {
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }
    SphereCollider& Sphere(GameObject& o, float radius) {
        auto& c = o.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        return c;
    }
    Rigidbody& Body(GameObject& o, bool kinematic) {
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetIsKinematic(kinematic);
        return rb;
    }
    ContactLog& Log(GameObject& o) { return o.AddComponent<ContactLog>(journal); }
    // One frame that holds exactly one physics step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Before the engine: behaviours write to it while the scene unloads.
    std::vector<std::string> journal;
    Engine engine{EngineOptions{.echoLog = false}};
    PhysicsWorld* world = nullptr;
};

}  // namespace lf::test
