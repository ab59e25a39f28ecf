/*
 * Builds small scenes from JSON, sets off one game event in each and checks the particle objects
 * that appear in the active scene. The fixture writes a burst template whose own position and
 * rotation are unusual, so a test can tell from the spawned pose which parts came from the
 * template and which from the event. Four tests cover a landed blow, a death, a contact and a
 * healing. The last loads a scene with an unusable template and checks the error text instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleEffect.h"
#include "game/player/Health.h"
#include "game/player/IDamageable.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/PlayerAttackCollider.h"

namespace lf {

// A damageable that hides itself when it dies, as the enemies do.
class EffectTestTarget final : public Behaviour, public IDamageable {
public:
    lf::Health& Health() override { return _health; }
    // Health starts at 10, so one hit of 10 brings it to zero and Die runs inside this call,
    // before it returns to the caller.
    void TakeDamage(int damage) override {
        _health.TakeDamage(damage);
        if (_health.Value() <= 0) Die();
    }
    // Died is raised while the object is still active, so its listeners run before the hiding
    // takes effect.
    void Die() override {
        Died.Raise(*this);
        GetGameObject().SetActive(false);
    }

private:
    lf::Health _health{10};
};

// Scenes name components by type string; this registration is what lets the JSON below ask for
// "EffectTestTarget".
LF_REGISTER_COMPONENT(EffectTestTarget);

namespace {

class EffectTriggersTest : public test::RobotFixture {
protected:
    // The base set-up runs first because the template is written through the content it prepares.
    void SetUp() override {
        RobotFixture::SetUp();
        // Long enough to outlive every check; it removes itself at the end.
        content.Write("templates/burst.json", R"({"id": "burst", "name": "Burst",
          "position": [0, 0.5, 0], "rotation": [0, 90, 0], "components": [
          {"type": "ParticleEffect", "duration": 0, "lifetime": 2, "destroyOnFinish": true}]})");
    }

    // Collects the owner of each ParticleEffect found, whichever template it came from, so the
    // spark test uses it too. The pointers belong to the scene and the list is a snapshot: call it
    // again after anything that may spawn.
    std::vector<GameObject*> Bursts() {
        std::vector<GameObject*> out;
        for (ParticleEffect* effect : engine->ActiveScene()->FindObjectsOfType<ParticleEffect>())
            out.push_back(&effect->GetGameObject());
        return out;
    }
};

TEST_F(EffectTriggersTest, ABlowThatLandsBurstsAtTheContactTurnedByTheBlow) {
    Open(R"({"objects": [{"id": "fist", "name": "Fist", "components": [
      {"type": "PlayerAttackCollider"},
      {"type": "HitEffect", "_hitEffect": {"template": "templates/burst.json"}}]}]})");
    // A turn about z cannot be confused with the template's 90 degrees about y, so the rotation
    // check shows that the blow's turn replaced it.
    const Quaternion turn = Quaternion::Euler(0, 0, 90);
    Find<PlayerAttackCollider>("Fist").Damaged.Raise({1, 2, 3}, turn);
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    // The template's 0.5 offset is not added to the contact: y is expected to be 2, not 2.5.
    EXPECT_TRUE(Approximately(bursts[0]->GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(bursts[0]->GetTransform().Rotation(), turn));
    EXPECT_EQ(bursts[0]->GetTransform().Parent(), nullptr);
}

TEST_F(EffectTriggersTest, ADeathBurstsAtThePointAndOutlivesTheHiddenTarget) {
    Open(R"({"objects": [{"id": "enemy", "name": "Enemy", "position": [4, 0, 20], "components": [
      {"type": "EffectTestTarget"},
      {"type": "DieEffect", "_dieEffect": {"template": "templates/burst.json"},
       "_point": {"object": "top"}}],
      "children": [{"id": "top", "name": "Top", "position": [0, 3, 0]}]}]})");
    Ticks(1);
    Find<EffectTestTarget>("Enemy").TakeDamage(10);
    EXPECT_FALSE(Object("Enemy").ActiveSelf());
    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    GameObject& burst = *bursts[0];
    // Enemy at (4, 0, 20) plus its child Top at (0, 3, 0) gives (4, 3, 20). The template's 0.5 is
    // dropped here as well, but unlike a blow a death brings no turn, so the template's rotation
    // stays.
    EXPECT_TRUE(Approximately(burst.GetTransform().Position(), {4, 3, 20}));
    EXPECT_TRUE(Approximately(burst.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)));
    Ticks(30);
    // A burst parented under the enemy or its Top would be inactive in the hierarchy by now, since
    // the enemy has hidden itself.
    EXPECT_TRUE(burst.ActiveInHierarchy());
    EXPECT_TRUE(burst.GetComponent<ParticleEffect>()->IsAlive());
}

TEST_F(EffectTriggersTest, OnlyWhatDealsDamageOnContactLeavesAMarkWhereItStrikes) {
    content.Write("templates/spark.json", R"({"id": "spark", "name": "Spark", "rotation": [0, 45, 0],
      "components": [{"type": "ParticleEffect", "duration": 0, "lifetime": 5}]})");
    // Two walls; a bullet drops on the first, a plain ball on the second.
    Open(R"({"objects": [
      {"id": "wall_a", "name": "WallA", "layer": "Enemy", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "size": [2, 1, 2]},
        {"type": "DamagedEffect", "_damagedEffect": {"template": "templates/spark.json"}}]},
      {"id": "wall_b", "name": "WallB", "layer": "Enemy", "position": [10, 0, 0], "components": [
        {"type": "BoxCollider", "size": [2, 1, 2]},
        {"type": "DamagedEffect", "_damagedEffect": {"template": "templates/spark.json"}}]},
      {"id": "bullet", "name": "Bullet", "layer": "PlayerBullet", "position": [0, 1.2, 0],
       "components": [
        {"type": "Rigidbody", "mass": 0.1}, {"type": "SphereCollider", "radius": 0.1},
        {"type": "MachinegunBullet", "_damage": 5, "_destroyTime": 10}]},
      {"id": "ball", "name": "Ball", "layer": "Default", "position": [10, 1.2, 0],
       "components": [{"type": "Rigidbody", "mass": 0.1}, {"type": "SphereCollider", "radius": 0.1}]}
    ]})");
    // Both spheres start with their lowest point at y 1.1 and have 0.6 to fall to the walls' top
    // faces at 0.5.
    Ticks(60);
    const auto sparks = Bursts();
    // The ball lands on an identical wall at x 10, so a second spark would mean that mere contact
    // counts; x near 0 below ties the single spark to the bullet.
    ASSERT_EQ(sparks.size(), 1u);
    const Vector3 at = sparks[0]->GetTransform().Position();
    EXPECT_NEAR(at.x, 0, 0.05f);
    EXPECT_NEAR(at.y, 0.5f, 0.05f);  // the wall's top face
    // The strike sets the rotation; the template's own would have been 45 degrees about y.
    EXPECT_TRUE(Approximately(sparks[0]->GetTransform().Rotation(), Quaternion::Identity()));
}

TEST_F(EffectTriggersTest, EveryHealingBurstsUnderTheSpawnPointAndTravelsWithIt) {
    Open(R"({"objects": [{"id": "robot", "name": "Robot", "components": [
      {"type": "Player"},
      {"type": "HealingEffect", "_healingEffect": {"template": "templates/burst.json"},
       "_spawnPoint": {"object": "model"}}],
      "children": [{"id": "model", "name": "Model", "position": [0, 1, 0]}]}]})");
    Player& robot = Find<Player>("Robot");
    robot.Health().Heal(0);  // a gear at full health still heals
    robot.Health().Heal(5);
    const auto bursts = Bursts();
    // One burst for each Heal call, the one of zero included.
    ASSERT_EQ(bursts.size(), 2u);
    GameObject& burst = *bursts[0];
    EXPECT_EQ(burst.GetTransform().Parent(), &Object("Robot/Model").GetTransform());
    // Here the template's position counts as an offset from its parent: Model at y 1 plus 0.5
    // gives 1.5. Moving the robot then carries Model and burst along with no frame in between.
    EXPECT_TRUE(Approximately(burst.GetTransform().Position(), {0, 1.5f, 0}));
    robot.GetTransform().SetPosition({2, 0, 30});
    EXPECT_TRUE(Approximately(burst.GetTransform().Position(), {2, 1.5f, 30}));
    robot.Health().TakeDamage(1);
    // Damage changes the health too, but must add no burst to the two.
    EXPECT_EQ(Bursts().size(), 2u);
}

TEST_F(EffectTriggersTest, AnEffectTemplateWithoutAParticleEffectFailsTheLoadInOneLine) {
    // This template has no components at all, so there is no ParticleEffect for the field to use.
    content.Write("templates/empty.json", R"({"id": "e", "name": "Empty"})");
    content.Write("scenes/bad.json", R"({"objects": [{"id": "robot", "name": "Robot", "components": [
      {"type": "Player"}, {"type": "DieEffect", "_dieEffect": {"template": "templates/empty.json"},
       "_point": {"object": "robot"}}]}]})");
    auto scene = engine->Get<SceneManager>().LoadFileNow("scenes/bad.json");
    // The error is read only once the load is known to have failed. It has to name both the field
    // and the template file, and hold no line break.
    ASSERT_FALSE(scene);
    EXPECT_NE(scene.Error().find("_dieEffect"), std::string::npos) << scene.Error();
    EXPECT_NE(scene.Error().find("templates/empty.json"), std::string::npos) << scene.Error();
    EXPECT_EQ(scene.Error().find('\n'), std::string::npos) << scene.Error();
}

}  // namespace
}  // namespace lf
