/*
 * Checks that a PlayerWeaponsHolder passes starting and stopping on to its listed machineguns, and
 * that the robot's win stops them too. The guns have no bullet and no frame is run, so only their
 * state and their LostTarget events matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/weapons/Machinegun.h"
#include "game/weapons/PlayerWeaponsHolder.h"

namespace lf {
namespace {

class PlayerWeaponsHolderTest : public test::RobotFixture {
protected:
    // The right gun's object is inactive on purpose, standing for an unfitted gun that must still
    // be started and stopped. Each handler copies its index i, so lost ends up holding the order
    // in which the guns stopped.
    void SetUp() override {
        RobotFixture::SetUp();
        Open(R"({"objects": [{"id": "robot", "name": "Robot", "components": [
            {"type": "Player"},
            {"type": "PlayerWeaponsHolder", "_automaticWeapons": [
               {"object": "left", "component": "Machinegun"}, {"object": "right", "component": "Machinegun"}]}],
          "children": [
            {"id": "left", "name": "Left", "components": [{"type": "Machinegun"}]},
            {"id": "right", "name": "Right", "active": false, "components": [{"type": "Machinegun"}]}]}]})");
        holder = &Find<PlayerWeaponsHolder>("Robot");
        for (std::size_t i = 0; i < holder->Count(); ++i)
            holder->GetWeapon(i)->LostTarget.Subscribe([this, i] { lost.push_back(int(i)); });
    }
    PlayerWeaponsHolder* holder = nullptr;
    std::vector<int> lost;
};

TEST_F(PlayerWeaponsHolderTest, StartsAndStopsEveryGunInListOrderAlsoUnfittedOnes) {
    ASSERT_EQ(holder->Count(), 2u);
    holder->StartShooting();
    EXPECT_TRUE(holder->GetWeapon(0)->IsShooting());
    EXPECT_TRUE(holder->GetWeapon(1)->IsShooting());
    holder->StopShooting();
    EXPECT_FALSE(holder->GetWeapon(1)->IsShooting());
    EXPECT_EQ(lost, (std::vector<int>{0, 1}));
}

TEST_F(PlayerWeaponsHolderTest, TheRobotsWinStopsTheGuns) {
    holder->StartShooting();
    // Only the player is told of the win; the holder has to react to it by itself, and at once,
    // since no frame follows.
    Find<Player>("Robot").Win();
    EXPECT_FALSE(holder->GetWeapon(0)->IsShooting());
    EXPECT_EQ(lost, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace lf
