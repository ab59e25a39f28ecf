#include <gtest/gtest.h>

#include <string>

#include "game/garage/GarageSceneFixture.h"
#include "game/garage/WeaponView.h"

namespace lf {
namespace {

// The weapon shops of the shipped garage, tapped as a player does.
class WeaponShopSceneTest : public test::GarageSceneFixture {
protected:
    WeaponView& Item(const std::string& name) {
        return *Object("GarageCanvas/WeaponItems/" + name).GetComponent<WeaponView>();
    }
    std::string Attack() {
        Settle();
        return Object("GarageCanvas/Stats/Attack/Value").GetComponent<Text>()->GetText();
    }
};

TEST_F(WeaponShopSceneTest, ANewPlayerSeesNoWeaponItems) {
    Load();
    for (const char* name : {"BigDrone", "KneeGunLeft", "KneeGunRight", "MiniDroneLeft",
                             "MiniDroneRight", "MinigunLeft", "MinigunRight", "RocketgunLeft",
                             "RocketgunRight"})
        EXPECT_FALSE(Item(name).IsShown()) << name;
}

// Legs that carry knee guns offer both, and exactly the price buys one: the
// model appears on the robot and the attack read-out rises by its damage.
TEST_F(WeaponShopSceneTest, WornLegsOfferKneeGunsAndExactlyThePriceBuysOne) {
    Wear("LegID", 2, "Leg_3");
    Store().SetInt("Balance", 400);
    Load();
    EXPECT_TRUE(Item("KneeGunLeft").IsShown());
    EXPECT_TRUE(Item("KneeGunRight").IsShown());
    EXPECT_FALSE(Item("MinigunLeft").IsShown());
    EXPECT_TRUE(Item("KneeGunLeft").IsFlickering());
    EXPECT_EQ(Attack(), "0");

    Tap(*Item("KneeGunLeft").SellButton());
    EXPECT_EQ(Store().GetInt("Balance", -1), 0);
    EXPECT_FALSE(Item("KneeGunLeft").IsShown());
    EXPECT_FALSE(Item("KneeGunRight").IsFlickering());
    EXPECT_TRUE(Object("Robot/Model/AddOns/KneeGunLeft/Model").ActiveInHierarchy());
    EXPECT_EQ(Attack(), "4");

    // The next scene takes the bought gun again before anything is worn.
    Load(2);
    EXPECT_FALSE(Item("KneeGunLeft").IsShown());
    EXPECT_TRUE(Object("Robot/Model/AddOns/KneeGunLeft/Model").ActiveSelf());
}

}  // namespace
}  // namespace lf
