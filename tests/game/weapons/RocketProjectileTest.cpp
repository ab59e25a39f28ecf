/*
 * Flies rockets frame by frame in tiny scenes and checks their path, the reach and damage of their
 * blast and the explosion they leave. Each test places its objects, creates its rockets, gives
 * some of them a target with Init, then advances time with Ticks and reads positions, health or
 * object counts. The blast tests put a small ground block where the rocket starts, so that it goes
 * off without a flight.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/weapons/RocketFixture.h"
#include "game/world/Enemy.h"
#include "game/world/Godzilla.h"

namespace lf {

namespace {

class RocketProjectileTest : public test::RocketFixture {
protected:
    void SetUp() override {
        RocketFixture::SetUp();
        Open(R"({"objects": []})");
    }
    Enemy& PlaceEnemy(const std::string& kind, Vector3 at) {
        return *Spawn("templates/" + kind + ".json", at).GetComponent<Enemy>();
    }
};

TEST_F(RocketProjectileTest, HomesStraightAtItsTargetAndRestsOnItsAimPoint) {
    test::Block& target = PlaceBlock({3, 0, 4}, 1, "Debris");  // touches nothing
    RocketProjectile& rocket = Rocket({0, 0, 0});
    rocket.Init(&target);
    Ticks(6, 0.1f);  // 6 m of flight for a 5 m way
    // Each frame covers 1 m, so after five it has arrived; the sixth must not carry it past, hence
    // the exact comparison.
    EXPECT_EQ(rocket.GetTransform().Position(), Vector3(3, 0, 4));
    EXPECT_EQ(rocket.GetTransform().Rotation(), Quaternion::Identity());  // never turns
}

TEST_F(RocketProjectileTest, WhoseTargetDiesInFlightFliesOnAlongTheLastDirection) {
    test::Block& target = PlaceBlock({0, 3, 4}, 1, "Debris");
    RocketProjectile& rocket = Rocket({0, 0, 0});
    rocket.Init(&target);
    Ticks(1, 0.1f);  // 1 m toward (0, 0.6, 0.8)
    target.TakeDamage(1000);
    Ticks(1, 0.1f);  // dead this frame, gone at its end
    EXPECT_EQ(engine->ActiveScene()->Find("Block"), nullptr);
    Ticks(2, 0.1f);
    // Four frames of 1 m along (0, 0.6, 0.8) end here, 1 m short of where the target stood; the
    // frame in which it died counts too.
    EXPECT_LT(Vector3::Distance(rocket.GetTransform().Position(), Vector3(0, 2.4f, 3.2f)), 1e-4f);
}

TEST_F(RocketProjectileTest, WithoutATargetFliesAlongItsOwnForwardAxis) {
    RocketProjectile& rocket = Rocket({0, 0, 0}, Quaternion::Euler(0, 90, 0));
    Ticks(5, 0.1f);
    EXPECT_LT(Vector3::Distance(rocket.GetTransform().Position(), Vector3(5, 0, 0)), 1e-4f);
}

struct Reach {
    const char* name;
    float faceDistance;  // from the blast's centre to the near face of a box
    int damage;
};

void PrintTo(const Reach& reach, std::ostream* os) { *os << reach.name; }

class RocketSplashTest : public RocketProjectileTest,
                         public ::testing::WithParamInterface<Reach> {};

TEST_P(RocketSplashTest, ReachesWhatTouchesItsSphere) {
    // The rocket stands still and blasts on the ground block it overlaps.
    PlaceBlock({0, 0, 0}, 0.2f, "Ground");
    // The box is 1 m wide, so its centre lies 0.5 m behind its near face: a distance of 2 puts it
    // at z 2.5.
    test::Block& block = PlaceBlock({0, 0, GetParam().faceDistance + 0.5f});
    Rocket({0, 0, 0}).GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    Ticks(1, 0.02f);
    Ticks(1, 0.02f);
    EXPECT_EQ(block.Health().Value(), 1000 - GetParam().damage);
    EXPECT_EQ(Count("Rocket"), 0);
    EXPECT_EQ(Count("Boom"), 1);
}

// The radius is 2 m and includes its edge; damage does not fall off, so 1.5 m and 2 m both cost
// 500.
INSTANTIATE_TEST_SUITE_P(Radius, RocketSplashTest,
                         ::testing::Values(Reach{"Inside", 1.5f, 500},
                                           Reach{"ExactlyAtTheRadius", 2, 500},
                                           Reach{"JustBeyond", 2.05f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RocketProjectileTest, VehiclesTakeItsDamageSoldiersAndObstaclesTheMaximum) {
    PlaceBlock({0, 0, 0}, 0.2f, "Ground");
    // All four stand 1.5 m away, inside the 2 m radius, so only their kind decides the damage.
    Enemy& soldier = PlaceEnemy("Soldier", {1.5f, 0, 0});
    Enemy& tank = PlaceEnemy("Vehicle", {-1.5f, 0, 0});
    Enemy& helicopter = PlaceEnemy("AttackHelicopter", {0, 0, 1.5f});
    test::Block& block = PlaceBlock({0, 0, -1.5f});
    Rocket({0, 0, 0}, Quaternion::Euler(0, 0, 0)).Init(nullptr);
    Ticks(2, 0.02f);
    EXPECT_EQ(soldier.Health().Value(), 500);
    EXPECT_EQ(tank.Health().Value(), 970);
    EXPECT_EQ(helicopter.Health().Value(), 970);
    EXPECT_EQ(block.Health().Value(), 500);
}

TEST_F(RocketProjectileTest, TheMonstersHitZoneTakesTheMonsterDamage) {
    // The box sits on the child at z 2, its near face 1.5 m from the blast, while the health is on
    // the parent: the 150 lost must pass through MonsterCollider.
    Open(R"({"objects": [
      {"id": "godzilla", "name": "Godzilla", "position": [0, 0, 2], "components": [
         {"type": "Godzilla", "_health": 1000}],
       "children": [{"id": "body", "name": "Body", "layer": "Enemy", "components": [
         {"type": "BoxCollider", "size": [1, 1, 1]},
         {"type": "MonsterCollider", "_monster": {"object": "godzilla", "component": "Godzilla"}}]}]}
    ]})");
    PlaceBlock({0, 0, 0}, 0.2f, "Ground");
    Rocket({0, 0, 0});
    Ticks(2, 0.02f);
    EXPECT_EQ(Find<Godzilla>("Godzilla").Health().Value(), 850);
}

TEST_F(RocketProjectileTest, TheExplosionTakesItsTemplatesOwnRotation) {
    PlaceBlock({0, 0, 0}, 0.2f, "Ground");
    // 45 degrees on the rocket against 90 expected below: a copied rotation would fail.
    Rocket({0, 0, 0}, Quaternion::Euler(0, 45, 0));
    Ticks(2, 0.02f);
    GameObject* boom = engine->ActiveScene()->Find("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_LT(Quaternion::Angle(boom->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)),
              0.01f);
}

TEST_F(RocketProjectileTest, AHouseHitByTwoRocketsInOneFrameTakesBothAndDiesAgain) {
    test::Block& house = PlaceBlock({0, 0, 1.5f}, 1);
    house.Health().RemoveHealth(700);  // 300 left: the first blast kills it
    PlaceBlock({0, 0, 0}, 0.2f, "Ground");
    Rocket({-0.2f, 0, 0});
    Rocket({0.2f, 0, 0});
    std::vector<int> values;
    // Subscribed after the 700 are removed, so that only the two blasts are recorded.
    house.Health().HealthChanged.Subscribe([&](int value) { values.push_back(value); });
    int deaths = 0;
    house.Died.Subscribe([&](IDamageable&) { ++deaths; });
    Ticks(2, 0.02f);  // the house is gone at the end of the frame
    // 300 - 500 stops at 0, and the second blast reports 0 again although nothing changes.
    EXPECT_EQ(values, (std::vector<int>{0, 0}));
    EXPECT_EQ(deaths, 2);  // a hit at 0 dies again; the house itself decides what that means
    EXPECT_EQ(Count("Rocket"), 0);
    EXPECT_EQ(Count("Boom"), 2);
}

}  // namespace

}  // namespace lf
