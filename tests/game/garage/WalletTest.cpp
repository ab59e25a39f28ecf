#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/garage/GarageSceneFixture.h"
#include "engine/scene/AssetLibrary.h"
#include "game/garage/AdditionalWeapon.h"
#include "game/garage/Limb.h"

namespace lf {
namespace {

class WalletTest : public test::GarageSceneFixture {
protected:
    std::string Now(const std::string& path) {
        return Object(path).GetComponent<Text>()->GetText();
    }
    std::string Shown(const std::string& path) {
        Settle();
        return Now(path);
    }
};

TEST_F(WalletTest, ANewPlayerHasNothingAndTheFirstAwardIsStoredAtOnce) {
    Load();
    EXPECT_EQ(TheWallet().Money(), 0);
    EXPECT_EQ(Shown("GarageCanvas/Wallet/Money"), "0");
    std::vector<int> changes;
    TheWallet().MoneyChanged.Subscribe([&](int money) { changes.push_back(money); });
    Robot().AddMoney(25);
    Robot().AddMoney(5);
    EXPECT_EQ(Store().GetInt("Balance", 0), 30);
    EXPECT_EQ(changes, (std::vector<int>{25, 30}));
    EXPECT_EQ(Shown("GarageCanvas/Wallet/Money"), "30");
}

// The read-outs count to a new value over a few frames rather than jump, and
// land on it exactly; a purchase counts the balance down the same way.
TEST_F(WalletTest, TheBalanceCountsToEachNewValue) {
    Store().SetInt("Balance", 100);
    Load();
    EXPECT_EQ(Now("GarageCanvas/Wallet/Money"), "100") << "the stored balance shows at once";
    Robot().AddMoney(900);
    EXPECT_EQ(Now("GarageCanvas/Wallet/Money"), "100");
    for (int i = 0; i < 5; ++i) engine.Tick(FRAME);
    const int midway = std::stoi(Now("GarageCanvas/Wallet/Money"));
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 1000);
    EXPECT_EQ(Shown("GarageCanvas/Wallet/Money"), "1000");
    const Limb* arm = Object("Robot/Model/Arm_2").GetComponent<PlayerLimb>()->Limb();
    TheWallet().BuyLimb(*arm, 400);
    engine.Tick(FRAME);
    const int falling = std::stoi(Now("GarageCanvas/Wallet/Money"));
    EXPECT_LT(falling, 1000);
    EXPECT_GT(falling, 600);
    EXPECT_EQ(Shown("GarageCanvas/Wallet/Money"), "600");
}

TEST_F(WalletTest, BoughtNamesTheAssetAndTheShopType) {
    Store().SetInt("Balance", 500);
    Load();
    std::vector<std::string> bought;
    TheWallet().Bought.Subscribe([&](const std::string& type, const std::string& name, int price) {
        bought.push_back(type + " " + name + " " + std::to_string(price));
    });
    const Limb* arm = Object("Robot/Model/Arm_2").GetComponent<PlayerLimb>()->Limb();
    TheWallet().BuyLimb(*arm, 400);
    // Add-on weapons are reported the same way under their own type.
    const auto* minigun = engine.Get<AssetLibrary>().Load<AdditionalWeapon>("weapons/MinigunLeft");
    ASSERT_NE(minigun, nullptr);
    TheWallet().BuyWeapon(*minigun, 60);
    EXPECT_EQ(bought, (std::vector<std::string>{"Shop Arm_2 400", "Weapon MinigunLeft 60"}));
    EXPECT_EQ(TheWallet().Money(), 40);
}

// A change of the stored balance from outside (the reset tool) shows in
// Money at once; the wallet's next change starts from what it loaded.
TEST_F(WalletTest, AnOutsideChangeShowsInMoneyUntilTheWalletOverwritesIt) {
    Store().SetInt("Balance", 50);
    Load();
    Store().SetInt("Balance", 0);
    EXPECT_EQ(TheWallet().Money(), 0);
    Robot().AddMoney(10);
    EXPECT_EQ(TheWallet().Money(), 60);
}

// The sums saturate at the ends of the int range; they never wrap.
TEST_F(WalletTest, MoneySaturatesAtTheEndsOfTheIntRange) {
    Store().SetInt("Balance", 2147483640);
    Load();
    Robot().AddMoney(100);
    EXPECT_EQ(TheWallet().Money(), 2147483647);
    const Limb* arm = Object("Robot/Model/Arm_2").GetComponent<PlayerLimb>()->Limb();
    TheWallet().BuyLimb(*arm, -2147483647 - 1);
    EXPECT_EQ(TheWallet().Money(), 2147483647);
    Store().SetInt("Balance", 0);
    Load();
    TheWallet().BuyLimb(*arm, 2147483647);
    Robot().AddMoney(-10);
    EXPECT_EQ(TheWallet().Money(), -2147483647 - 1);
}

TEST_F(WalletTest, ReadOutsFollowTheRobotIncludingDamage) {
    Store().SetInt("BodyID", 0);
    Store().SetInt("Body_1Select", 1);
    Store().SetInt("LegID", 1);
    Store().SetInt("Leg_2Select", 1);
    Load();
    EXPECT_EQ(Shown("GarageCanvas/Stats/Health/Value"), "160");
    EXPECT_EQ(Shown("GarageCanvas/Stats/Attack/Value"), "8");
    EXPECT_EQ(Shown("GarageCanvas/Stats/Speed/Value"), "13");
    Robot().TakeDamage(45);
    EXPECT_EQ(Shown("GarageCanvas/Stats/Health/Value"), "115");
    Robot().RemoveAttackForce(100);
    EXPECT_EQ(Shown("GarageCanvas/Stats/Attack/Value"), "0");
}

}  // namespace
}  // namespace lf
