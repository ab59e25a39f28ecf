/*
 * Checks when a blow may start and which contacts turn it into damage. Attacker lets a blow
 * through once its cooldown has passed and raises Attacked with an animation speed; the player's
 * collider then spends that blow on a contact. The enemy's collider needs no attacker and hits by
 * its own clock. Contacts are built by hand and passed to OnCollisionEnter, so only the timers
 * need ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/EnemyAttackCollider.h"
#include "game/weapons/PlayerAttackCollider.h"

namespace lf {
namespace {

const char* const FIGHT_SCENE = R"({"objects": [
  {"id": "robot", "name": "Robot", "components": [
     {"type": "Attacker", "_cooldownTime": 0.5, "_defaulttAnimatorSpeed": 1.15,
      "_fightAnimatorSpeed": 1}],
   "children": [{"id": "fist", "name": "Fist", "components": [
     {"type": "PlayerAttackCollider", "_damage": 5,
      "_attacker": {"object": "robot", "component": "Attacker"}}]}]},
  {"id": "enemy", "name": "Enemy", "components": [{"type": "Player"}]},
  {"id": "wall", "name": "Wall"},
  {"id": "spike", "name": "Spike", "components": [
     {"type": "EnemyAttackCollider", "_damage": 3, "_hitEffect": {"template": "templates/hit.json"}}]}
]})";

class AttackTest : public test::RobotFixture {
protected:
    // An eighth of a second is exact in binary, so four ticks add up to exactly 0.5 s and checks
    // on the limit do not hang on rounding.
    static constexpr float DT = 0.125f;

    void SetUp() override {
        RobotFixture::SetUp();
        // The spike's _hitEffect names this template, so it is written before the scene opens. Its
        // name is what the last test counts.
        content.Write("templates/hit.json", R"({"name": "Hit"})");
        Open(FIGHT_SCENE);
        attacker = &Find<Attacker>("Robot");
        fist = &Find<PlayerAttackCollider>("Robot/Fist");
        enemy = &Find<Player>("Enemy");
        enemy->Health().AddHealth(20);
        // Only accepted blows raise the event, so this list shows both how many passed and at
        // which speed: 1 for Attack(true), 1.15 for Attack(false).
        attacker->Attacked.Subscribe([this](float speed) { blows.push_back(speed); });
    }
    // A contact with the thing at a point on its face toward -z.
    static Collision Touch(GameObject& other) {
        Collision c;
        c.gameObject = &other;
        // The contact point is followed by the surface normal; the Damaged test checks both.
        c.contacts.push_back({{0, 1, 2}, {0, 0, -1}, 0});
        return c;
    }

    Attacker* attacker = nullptr;
    PlayerAttackCollider* fist = nullptr;
    Player* enemy = nullptr;
    std::vector<float> blows;
};

// The tap at 0 s is refused, the one at 0.5 s passes with speed 1 and restarts the timer. The tap
// 0.25 s later is refused, and the one at 0.5 s passes with 1.15. Had the refused tap restarted
// the timer, the last would come only 0.25 s after it and fail.
TEST_F(AttackTest, ATapInsideTheCooldownIsRefusedAndDoesNotRestartIt) {
    attacker->Attack(true);  // the timer starts at 0
    Ticks(4, DT);
    attacker->Attack(true);
    Ticks(2, DT);
    attacker->Attack(false);
    Ticks(2, DT);
    attacker->Attack(false);
    EXPECT_EQ(blows, (std::vector<float>{1, 1.15f}));
}

TEST_F(AttackTest, ReloadAndANoughtCooldownLetEveryBlowPass) {
    // Makes the attacker ready at once, without waiting out the first 0.5 s.
    attacker->Reload();
    attacker->Attack(false);
    EXPECT_EQ(blows.size(), 1u);
    // This attacker sets no _cooldownTime, so three blows in a row, with no tick between them,
    // must all pass.
    Open(R"({"objects": [{"id": "r", "name": "R", "components": [{"type": "Attacker"}]}]})",
         "scenes/quick.json");
    auto& quick = Find<Attacker>("R");
    int n = 0;
    quick.Attacked.Subscribe([&](float) { ++n; });
    for (int i = 0; i < 3; ++i) quick.Attack(true);
    EXPECT_EQ(n, 3);
}

TEST_F(AttackTest, ABlowStaysPendingThroughAnUnarmedContactAndAWallAndHitsOnce) {
    std::vector<int> seen;
    fist->Damaged.Subscribe([&](Vector3 p, Quaternion r) {
        EXPECT_EQ(p, (Vector3{0, 1, 2}));
        // The rotation must turn the up axis onto the contact's normal.
        EXPECT_TRUE(Approximately(r * Vector3::Up(), Vector3{0, 0, -1}));
        seen.push_back(enemy->Health().Value());  // before the damage
    });
    attacker->Reload();
    attacker->Attack(false);
    fist->OnCollisionEnter(Touch(enemy->GetGameObject()));  // not armed in its first 0.5 s
    EXPECT_EQ(enemy->Health().Value(), 20);
    // At 0.625 s the fist is armed. The wall must not use up the blow, the first enemy contact
    // takes 20 to 15, and the second finds no blow left.
    Ticks(5, DT);
    fist->OnCollisionEnter(Touch(Object("Wall")));
    fist->OnCollisionEnter(Touch(enemy->GetGameObject()));
    fist->OnCollisionEnter(Touch(enemy->GetGameObject()));
    EXPECT_EQ(enemy->Health().Value(), 15);
    EXPECT_EQ(seen, std::vector<int>{20});
}

TEST_F(AttackTest, WithoutABlowTheArmedPartHurtsNothing) {
    // The fist is armed by now, so the missing Attack call is all that keeps the health at 20.
    Ticks(5, DT);
    fist->OnCollisionEnter(Touch(enemy->GetGameObject()));
    EXPECT_EQ(enemy->Health().Value(), 20);
}

TEST_F(AttackTest, AnEnemyPartHitsAtMostOncePerTickOfItsOwnClock) {
    auto& spike = Find<EnemyAttackCollider>("Spike");
    spike.OnCollisionEnter(Touch(enemy->GetGameObject()));  // unarmed at first
    EXPECT_EQ(enemy->Health().Value(), 20);
    Ticks(5, DT);  // armed at 0.5 s
    spike.OnCollisionEnter(Touch(enemy->GetGameObject()));
    spike.OnCollisionEnter(Touch(enemy->GetGameObject()));
    EXPECT_EQ(enemy->Health().Value(), 17);
    Ticks(1, DT);  // 0.625 s: the next tick is at 1 s, not 0.5 s after the hit
    spike.OnCollisionEnter(Touch(enemy->GetGameObject()));
    EXPECT_EQ(enemy->Health().Value(), 17);
    // The clock reads 1.125 s, past the tick at 1 s. The wall contact must not use up the new hit,
    // so the enemy goes from 17 to 14.
    Ticks(3, DT);
    spike.OnCollisionEnter(Touch(Object("Wall")));
    spike.OnCollisionEnter(Touch(enemy->GetGameObject()));
    EXPECT_EQ(enemy->Health().Value(), 14);
    // One effect for each contact that did damage; the unarmed, repeated and wall contacts must
    // leave none.
    int hits = 0;
    for (const auto& o : engine->ActiveScene()->Objects()) hits += o->Name() == "Hit";
    EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace lf
