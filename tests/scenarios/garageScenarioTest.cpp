// Plays the level-1 garage headless through pointer taps, as a new player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/garage/GarageSceneFixture.h"

namespace lf {
namespace {

class GarageScenario : public test::GarageSceneFixture {};

TEST_F(GarageScenario, ANewPlayerDressesTheRobotBuysAHeadAndFindsItAgainAfterAReload) {
    Load();

    // An empty store: only the leg button can be used, and no shop is open.
    EXPECT_TRUE(ShopButton<LegButton>().GetButton()->IsClickable());
    EXPECT_FALSE(ShopButton<BodyButton>().GetButton()->IsClickable());
    EXPECT_FALSE(ShopButton<HeadButton>().GetButton()->IsClickable());
    EXPECT_FALSE(ShopButton<ArmButton>().GetButton()->IsClickable());
    EXPECT_FALSE(BattleWidget().IsClickable());
    EXPECT_EQ(Holder().OpenedShop(), nullptr);
    EXPECT_EQ(Robot().Health().Value(), 0);

    // A tap on a locked button does nothing.
    TapShopButton<BodyButton>();
    EXPECT_FALSE(ShopOf<BodyButton>().GetGameObject().ActiveSelf());

    // The first legs come bought; wearing them unlocks the body button.
    TapShopButton<LegButton>();
    ASSERT_TRUE(ShopOf<LegButton>().GetGameObject().ActiveInHierarchy());
    ASSERT_EQ(ShopOf<LegButton>().LimbViews().size(), 5u);
    TapItem<LegButton>(0);
    EXPECT_TRUE(IsWorn("Leg_1"));
    EXPECT_EQ(Robot().Speed(), 10);
    EXPECT_EQ(Robot().Health().Value(), 40);
    EXPECT_EQ(Store().GetInt("LegID", -1), 0);
    EXPECT_TRUE(ShopButton<BodyButton>().GetButton()->IsClickable());
    EXPECT_FALSE(ShopButton<HeadButton>().GetButton()->IsClickable());
    EXPECT_FALSE(BattleWidget().IsClickable());

    // The first body: head and arm buttons unlock and the battle button works.
    TapShopButton<BodyButton>();
    EXPECT_FALSE(ShopOf<LegButton>().GetGameObject().ActiveSelf());
    TapItem<BodyButton>(0);
    EXPECT_TRUE(IsWorn("Body_1"));
    EXPECT_EQ(Robot().Health().Value(), 140);
    EXPECT_EQ(Robot().AttackForce(), 8);
    EXPECT_TRUE(ShopButton<HeadButton>().GetButton()->IsClickable());
    EXPECT_TRUE(ShopButton<ArmButton>().GetButton()->IsClickable());
    EXPECT_TRUE(BattleWidget().IsClickable());

    // Head_1 costs more than the empty wallet: nothing changes but the flicker.
    TapShopButton<HeadButton>();
    std::vector<std::string> events;
    TheWallet().Bought.Subscribe([&](const std::string& type, const std::string& name, int price) {
        events.push_back("Bought " + type + " " + name + " " + std::to_string(price) + " at " +
                         std::to_string(TheWallet().Money()));
    });
    TheWallet().MoneyChanged.Subscribe(
        [&](int money) { events.push_back("MoneyChanged " + std::to_string(money)); });
    const int price = Item<HeadButton>(0).Limb()->Price();
    ASSERT_GT(price, 0);
    TapItem<HeadButton>(0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(IsWorn("Head_1"));
    EXPECT_EQ(Store().GetInt("Head_1", -1), -1);
    EXPECT_EQ(Store().GetInt("HeadID", -1), -1);
    EXPECT_EQ(Robot().Health().Value(), 140);
    EXPECT_EQ(Flickers<HeadButton>(), std::vector<bool>(5, false));

    // A level pays exactly the price; the purchase leaves 0.
    Robot().AddMoney(price);
    EXPECT_EQ(Store().GetInt("Balance", 0), price);
    EXPECT_EQ(Flickers<HeadButton>(), (std::vector<bool>{true, false, false, false, false}));
    events.clear();
    TapItem<HeadButton>(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Bought Shop Head_1 " + std::to_string(price) +
                                                    " at " + std::to_string(price),
                                                "MoneyChanged 0"}));
    EXPECT_EQ(Store().GetInt("Balance", -1), 0);
    EXPECT_EQ(Store().GetInt("Head_1", -1), 1);
    EXPECT_TRUE(IsWorn("Head_1"));
    EXPECT_FALSE(Item<HeadButton>(0).IsFlickering());

    const int health = Robot().Health().Value();
    const int attack = Robot().AttackForce();
    const int speed = Robot().Speed();
    EXPECT_EQ(health, 170);
    EXPECT_EQ(attack, 13);

    // The next load dresses the robot from the store alone.
    engine.Get<SceneManager>().LoadScene(1);
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_EQ(Robot().Health().Value(), health);
    EXPECT_EQ(Robot().AttackForce(), attack);
    EXPECT_EQ(Robot().Speed(), speed);
    for (const char* limb : {"Head_1", "Body_1", "Leg_1"}) EXPECT_TRUE(IsWorn(limb)) << limb;
    EXPECT_FALSE(IsWorn("Arm_1"));
    EXPECT_TRUE(BattleWidget().IsClickable());
    EXPECT_TRUE(ShopButton<HeadButton>().GetButton()->IsClickable());
    // The head shop was the last one opened, so it is open again.
    EXPECT_EQ(Holder().OpenedShop(), &ShopOf<HeadButton>());
}

TEST_F(GarageScenario, TheBattleButtonStartsTheLevel) {
    Store().SetInt("BodyID", 0);
    Store().SetInt("Body_1Select", 1);
    Load();
    int started = 0;
    Robot().LevelStarted.Subscribe([&] { ++started; });
    Tap(BattleWidget());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Robot().Health().StartValue(), 100);
}

}  // namespace
}  // namespace lf
