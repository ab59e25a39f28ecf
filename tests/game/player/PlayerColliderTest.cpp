/*
 * Opens a scene with one robot and checks that its PlayerCollider turns the box collider off when
 * the player dies, and leaves it alone while disabled itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/core/LevelFixture.h"
#include "game/player/Player.h"
#include "game/player/PlayerCollider.h"

namespace lf {
namespace {

class PlayerColliderTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Open(R"({"objects": [
          {"id": "robot", "name": "Robot", "components": [
             {"type": "Player"}, {"type": "BoxCollider", "size": [1, 2, 1]},
             {"type": "PlayerCollider"}]}]})");
        player = &Find<Player>("Robot");
        collider = &Find<Collider>("Robot");
    }
    Player* player = nullptr;
    Collider* collider = nullptr;
};

TEST_F(PlayerColliderTest, DeathSwitchesTheRobotsColliderOff) {
    player->Health().AddHealth(10);
    player->TakeDamage(5);
    EXPECT_TRUE(collider->Enabled());
    // The first hit leaves 5 of 10 health and the collider on; this one reaches exactly zero,
    // which is death.
    player->TakeDamage(5);
    EXPECT_FALSE(collider->Enabled());
}

TEST_F(PlayerColliderTest, ADisabledPlayerColliderLeavesItOn) {
    Find<PlayerCollider>("Robot").SetEnabled(false);
    // Die raises the death event directly, without a hit.
    player->Die();
    EXPECT_TRUE(collider->Enabled());
}

}  // namespace
}  // namespace lf
