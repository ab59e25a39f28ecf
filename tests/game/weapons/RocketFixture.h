/*
 * Provides the common ground for rocket tests: a fixture that writes the rocket, effect and enemy
 * templates and offers helpers to place them, and Block, a minimal destructible target. SetUp only
 * writes templates, so a derived test opens its scene before it spawns or places anything.
 */
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"
#include "engine/physics/Layers.h"
#include "game/player/Health.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/RocketProjectile.h"

namespace lf::test {

// A barricade or house by its roles: it dies at 0 and goes at frame end.
class Block final : public Behaviour, public ITarget, public IDamageable {
public:
    bool IsDied() const override { return _health.Value() <= 0; }
    Vector3 Position() const override { return GetTransform().Position(); }
    // The type is written as lf::Health because inside this class the plain name Health means this
    // method.
    lf::Health& Health() override { return _health; }
    void TakeDamage(int damage) override {
        _health.TakeDamage(damage);
        if (_health.Value() <= 0) Die();
    }
    // Listeners are told first, while the block still exists, and only then is its object handed
    // over for destruction.
    void Die() override {
        Died.Raise(*this);
        Destroy(GetGameObject());
    }

private:
    // At 1000 health a block survives one rocket's full 500 and dies of the second.
    lf::Health _health{1000};
};

// Scenes of rockets: a rocket template (2 m blast, 10 m/s, 30 to vehicles,
// 500 to the rest), its explosion, and enemies of each kind to place.
class RocketFixture : public RobotFixture {
protected:
    void SetUp() override {
        RobotFixture::SetUp();
        content.Write("templates/rocket.json", R"({"name": "Rocket", "layer": "PlayerBullet",
          "components": [
            {"type": "Rigidbody", "useGravity": false, "collisionDetection": "Continuous"},
            {"type": "SphereCollider", "radius": 0.1},
            {"type": "RocketProjectile", "_damage": 30, "_maxDamage": 500, "_radius": 2,
             "_speed": 10, "_layerMask": {"layers": ["Enemy", "Obstacle"]},
             "_rocketExplosion": {"template": "templates/boom.json"}}]})");
        content.Write("templates/boom.json", R"({"name": "Boom", "rotation": [0, 90, 0]})");
        content.Write("templates/flash.json", R"({"name": "Flash"})");
        // The three enemy templates differ in one word, which serves as file name, object name and
        // component type at once, so a test can spawn an enemy by its kind alone.
        for (const char* kind : {"Soldier", "Vehicle", "AttackHelicopter"})
            content.Write(std::string("templates/") + kind + ".json",
                          std::string(R"({"name": ")") + kind +
                              R"(", "layer": "Enemy", "components": [
                {"type": ")" + kind +
                              R"(", "_health": 1000, "_award": 5, "_offsetY": 1},
                {"type": "BoxCollider", "size": [1, 2, 1]}]})");
    }

    // A failed load throws, because there is no object to return a reference to; the exception
    // fails the test with the loader's message.
    GameObject& Spawn(const std::string& path, Vector3 at,
                      Quaternion rotation = Quaternion::Identity()) {
        auto t = engine->Get<AssetLibrary>().LoadTemplate(path);
        if (!t) throw std::runtime_error(t.Error());
        return Instantiate(*t.Value()->root, at, rotation);
    }
    RocketProjectile& Rocket(Vector3 at, Quaternion rotation = Quaternion::Identity()) {
        return *Spawn("templates/rocket.json", at, rotation).GetComponent<RocketProjectile>();
    }
    // A block whose box (1 m wide, `depth` deep) stands on the given layer.
    Block& PlaceBlock(Vector3 at, float depth = 1, const std::string& layer = "Obstacle") {
        GameObject& o = engine->ActiveScene()->CreateObject("Block");
        o.SetLayer(*engine->Get<Layers>().NameToLayer(layer));
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize({1, 1, depth});
        return o.AddComponent<Block>();
    }
    // Counts objects at every depth of the scene, leaving out those already marked destroyed.
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& o : engine->ActiveScene()->Objects())
            if (o->Name() == name && !o->IsDestroyed()) ++n;
        return n;
    }
};

}  // namespace lf::test
