/*
 * Plays the real garage scene to pin down what a limb shop does when it opens, when the balance
 * changes and when an item is clicked. A test seeds the store first, then calls Load, which runs
 * the frame that dresses the robot, then opens a shop, and only then touches its items, because
 * item views exist once their shop has been opened. Outcomes are read from four places that must
 * agree: the robot's statistics, the stored flags, the events and the shop's current limb.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/garage/Limb.h"

namespace lf {
namespace {

class LimbShopTest : public test::GarageSceneFixture {
protected:
    // Clicks an item the way its sell button does.
    template <class Kind>
    void Click(int i) {
        // Presses the Button object directly, so neither pointer position nor event routing plays
        // a part, unlike TapItem. The index counts from 0, so Head_1 is item 0.
        Item<Kind>(i).SellButton()->Click();
    }
    template <class Kind>
    void Open() {
        // Calls Open on the shop button's own component instead of tapping its widget.
        ShopButton<Kind>().Open();
    }
};

struct FlickerCase {
    const char* name;
    int balance;
    // Labels such as "Head_2", which are also the store keys of the bought flags.
    std::set<std::string> bought;
    // One entry per item in shop order; the comparison is on whole vectors, so the length has to
    // match too.
    std::vector<bool> flickers;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const FlickerCase& c, std::ostream* os) { *os << c.name; }
};

class LimbShopFlickerTest : public LimbShopTest,
                            public ::testing::WithParamInterface<FlickerCase> {};

// Head prices: 100, 300, 800, 2000, 5000.
TEST_P(LimbShopFlickerTest, OnlyAffordableLimbsAboveTheHighestBoughtOneFlicker) {
    const FlickerCase& c = GetParam();
    Store().SetInt("Balance", c.balance);
    // Only the bought flag is written, not the index or the selected flag, so these heads are
    // owned but not worn.
    for (const auto& label : c.bought) Store().SetInt(label, 1);
    Load();
    Open<HeadButton>();
    EXPECT_EQ(Flickers<HeadButton>(), c.flickers);
}

// Two conditions combine: the price must not exceed the balance, and the item must lie above the
// highest bought one. With 900 and Head_2 bought, items 0 and 1 are ruled out by position, 800
// fits, 2000 and 5000 do not, so only item 2 flickers. The 300 case shows that a price equal to
// the balance counts as affordable. With Head_1 and Head_3 bought, Head_2 stays still although it
// was never bought.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimbShopFlickerTest,
    ::testing::Values(
        FlickerCase{"NoMoney", 0, {}, {false, false, false, false, false}},
        FlickerCase{"JustBelowTheCheapest", 99, {}, {false, false, false, false, false}},
        FlickerCase{"TheTwoAffordable", 300, {}, {true, true, false, false, false}},
        FlickerCase{"OnlyAboveTheBoughtOne", 900, {"Head_2"}, {false, false, true, false, false}},
        FlickerCase{"OnlyAboveTheHighestBought",
                    10000,
                    {"Head_1", "Head_3"},
                    {false, false, false, true, true}},
        FlickerCase{
            "NoneBelowTheTopBought", 10000, {"Head_5"}, {false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LimbShopTest, EarningMoneyUpdatesTheFlickerOfAnOpenShop) {
    Load();
    Open<HeadButton>();
    EXPECT_FALSE(Item<HeadButton>(0).IsFlickering());
    // The shop is already open and is not reopened, so the flicker has to follow the balance
    // change itself. The first 100 reaches Head_1 at 100 but not Head_2 at 300.
    Robot().AddMoney(100);
    EXPECT_TRUE(Item<HeadButton>(0).IsFlickering());
    EXPECT_FALSE(Item<HeadButton>(1).IsFlickering());
}

// The item's controller pulses its alpha while the flag is set.
TEST_F(LimbShopTest, AFlickeringItemPulsesAndTheOthersStayStill) {
    // Exactly the price of the first head, so item 0 flickers and item 1 is the still one to
    // compare with.
    Store().SetInt("Balance", 100);
    Load();
    Open<HeadButton>();
    // Keeps the minimum over one second of frames. Looking at the last frame alone could catch the
    // pulse back at full alpha and miss it.
    float lowest[2] = {1, 1};
    for (int frame = 0; frame < 60; ++frame) {
        engine.Tick(FRAME);
        for (int i = 0; i < 2; ++i)
            lowest[i] =
                std::min(lowest[i], Item<HeadButton>(i).GetComponent<CanvasGroup>()->Alpha());
    }
    EXPECT_LT(lowest[0], 1.0f);
    EXPECT_EQ(lowest[1], 1.0f);
}

// Leg_1 counts as bought without any stored flag, so its lock is hidden in a fresh store, while
// Leg_2 still shows one.
TEST_F(LimbShopTest, ItemsShowTheirLimbAndALockUntilBought) {
    Load();
    Open<LegButton>();
    LimbView& first = Item<LegButton>(0);
    LimbView& second = Item<LegButton>(1);
    EXPECT_EQ(first.Limb()->Label(), "Leg_1");
    EXPECT_EQ(second.Limb()->Label(), "Leg_2");
    EXPECT_FALSE(first.GetGameObject().GetTransform().Find("Locked")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(second.GetGameObject().GetTransform().Find("Locked")->GetGameObject().ActiveSelf());
    EXPECT_EQ(Object("GarageCanvas/Shops/LegShop/Items/LimbItem/PriceTag/Price")
                  .GetComponent<Text>()
                  ->GetText(),
              "0");
    // Items sit side by side, not on top of each other.
    EXPECT_LT(RectTransform::ScreenRectOf(first.GetGameObject()).XMax(),
              RectTransform::ScreenRectOf(second.GetGameObject()).XMin() + 1);
}

TEST_F(LimbShopTest, FirstLimbOfATypeTakesNothingOff) {
    Wear("LegID", 0, "Leg_1");
    Load();
    Open<BodyButton>();
    int selected = 0;
    ShopOf<BodyButton>().LimbSelected.Subscribe([&] { ++selected; });
    Click<BodyButton>(0);
    // Leg_1 gives 40 and Body_1 adds 100. No body was worn before, so nothing is subtracted, and
    // the speed of 10 from the legs stays as it was.
    EXPECT_EQ(Robot().Health().Value(), 40 + 100);
    EXPECT_EQ(Robot().AttackForce(), 8);
    EXPECT_EQ(Robot().Speed(), 10);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(Store().GetInt("Body_1Select", 0), 1);
}

TEST_F(LimbShopTest, ClickingTheWornLimbAgainChangesNothingAndRaisesNoSelection) {
    Wear("LegID", 0, "Leg_1");
    Wear("BodyID", 1, "Body_2");
    // Wear writes only the index and the selected flag; ownership is a separate key and has to be
    // set on its own.
    Store().SetInt("Body_2", 1);
    Load();
    Open<BodyButton>();
    // The counters are attached after Load, so the events of the first dressing are not included.
    int shopSelected = 0, buttonSelected = 0, builderSelected = 0, visible = 0;
    ShopOf<BodyButton>().LimbSelected.Subscribe([&] { ++shopSelected; });
    ShopButton<BodyButton>().LimbSelected.Subscribe([&](ChooseLimbButton&) { ++buttonSelected; });
    Builder().BodySelected.Subscribe([&] { ++builderSelected; });
    Object("Robot/Model/Body_2").GetComponent<PlayerLimb>()->VisibleBecame.Subscribe([&] { ++visible; });
    const int health = Robot().Health().Value();
    const int attack = Robot().AttackForce();
    Click<BodyButton>(1);
    EXPECT_EQ(Robot().Health().Value(), health);
    EXPECT_EQ(Robot().AttackForce(), attack);
    // Counters never go below zero, so a sum of 0 proves that each of the three stayed silent.
    EXPECT_EQ(shopSelected + buttonSelected + builderSelected, 0);
    EXPECT_EQ(visible, 1);  // the builder puts it on again
    EXPECT_TRUE(IsWorn("Body_2"));
    EXPECT_EQ(Store().GetInt("Body_2Select", 0), 1);
    EXPECT_EQ(Store().GetInt("BodyID", -1), 1);
}

TEST_F(LimbShopTest, SwappingLegsReplacesSpeedAndHealthButNotAttack) {
    Wear("LegID", 0, "Leg_1");
    Wear("BodyID", 0, "Body_1");
    // Owning Leg_3 beforehand makes the click a plain swap, with no purchase involved.
    Store().SetInt("Leg_3", 1);
    Load();
    Open<LegButton>();
    ASSERT_EQ(Robot().Speed(), 10);
    ASSERT_EQ(Robot().AttackForce(), 8);
    const int health = Robot().Health().Value();
    int selected = 0;
    ShopOf<LegButton>().LimbSelected.Subscribe([&] { ++selected; });
    Click<LegButton>(2);
    EXPECT_EQ(Robot().Speed(), 16);
    // The old legs' 40 comes off before the new legs' 90 goes on: with Body_1's 100 the total goes
    // from 140 to 190.
    EXPECT_EQ(Robot().Health().Value(), health - 40 + 90);
    EXPECT_EQ(Robot().AttackForce(), 8);
    EXPECT_FALSE(IsWorn("Leg_1"));
    EXPECT_TRUE(IsWorn("Leg_3"));
    // The fallback of 1 makes an absent key fail here, so the old flag must really have been
    // written as 0.
    EXPECT_EQ(Store().GetInt("Leg_1Select", 1), 0);
    EXPECT_EQ(Store().GetInt("Leg_3Select", 0), 1);
    EXPECT_EQ(Store().GetInt("LegID", -1), 2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(ShopOf<LegButton>().CurrentLimb(), Item<LegButton>(2).Limb());
}

TEST_F(LimbShopTest, SwappingArmsTakesTheOldAttackOff) {
    Wear("BodyID", 0, "Body_1");
    Wear("ArmID", 0, "Arm_1");
    Store().SetInt("Arm_1", 1);
    Store().SetInt("Balance", 400);
    Load();
    Open<ArmButton>();
    ASSERT_EQ(Robot().AttackForce(), 8 + 10);
    Click<ArmButton>(1);
    // Body_1 keeps contributing 8 while the arms' share goes from 10 to 15, so the total moves
    // from 18 to 23 and not to 33.
    EXPECT_EQ(Robot().AttackForce(), 8 + 15);
    EXPECT_EQ(Robot().Health().Value(), 100 + 60);
    // The second arms cost the whole 400, so a balance equal to the price is enough to buy.
    EXPECT_EQ(TheWallet().Money(), 0);
}

TEST_F(LimbShopTest, AnUnaffordableClickChangesNothing) {
    // One short of Head_2's price of 300, yet enough for Head_1, which is why the first item still
    // flickers at the end.
    Store().SetInt("Balance", 299);
    Load();
    Open<HeadButton>();
    int bought = 0;
    TheWallet().Bought.Subscribe([&](const std::string&, const std::string&, int) { ++bought; });
    Click<HeadButton>(1);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(TheWallet().Money(), 299);
    EXPECT_FALSE(IsWorn("Head_2"));
    // Reading back the fallback of -1 shows that no bought flag was written at all, not even a 0.
    EXPECT_EQ(Store().GetInt("Head_2", -1), -1);
    EXPECT_EQ(Store().GetInt("Head_2Select", 0), 0);
    EXPECT_EQ(ShopOf<HeadButton>().CurrentLimb(), nullptr);
    EXPECT_EQ(Flickers<HeadButton>(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(LimbShopTest, ABoughtItemStopsFlickeringEvenWhenStillAffordable) {
    Store().SetInt("Balance", 1000);
    Load();
    Open<HeadButton>();
    ASSERT_TRUE(Item<HeadButton>(0).IsFlickering());
    Click<HeadButton>(0);
    EXPECT_EQ(TheWallet().Money(), 900);
    EXPECT_FALSE(Item<HeadButton>(0).IsFlickering());
    // After paying 100 the remaining 900 still covers Head_1, so it is ownership that stops item
    // 0. Items 1 and 2, at 300 and 800, go on flickering.
    EXPECT_EQ(Flickers<HeadButton>(), (std::vector<bool>{false, true, true, false, false}));
}

TEST_F(LimbShopTest, ShopWornLimbFollowsTheStoredFlagsAtCreation) {
    Wear("HeadID", 2, "Head_3");
    Load();
    Open<HeadButton>();
    // The limb is recognised by its selected flag alone; no bought flag was stored for Head_3.
    EXPECT_EQ(ShopOf<HeadButton>().CurrentLimb(), Item<HeadButton>(2).Limb());
    EXPECT_EQ(ShopOf<ArmButton>().CurrentLimb(), nullptr);
}

TEST_F(LimbShopTest, CloseShopHidesThePanel) {
    Load();
    Open<LegButton>();
    ShopOf<LegButton>().CloseShop();
    EXPECT_FALSE(ShopOf<LegButton>().GetGameObject().ActiveSelf());
}

TEST_F(LimbShopTest, ANewChoiceBurstsAtEveryAnchorAndARepeatDoesNot) {
    Load();
    Open<LegButton>();
    Transform& left = Object("LimbBurstPoints/Left").GetTransform();
    Transform& right = Object("LimbBurstPoints/Right").GetTransform();
    // Leg_1 is owned by default but not yet worn, so this click is a new choice and needs no
    // money.
    Click<LegButton>(0);
    ASSERT_EQ(left.ChildCount(), 1u);
    ASSERT_EQ(right.ChildCount(), 1u);
    EXPECT_NE(left.GetChild(0).GetGameObject().GetComponent<ParticleEffect>(), nullptr);
    // No frame runs between the two clicks, so the first burst is still present and a second one
    // would raise the count to 2.
    Click<LegButton>(0);
    EXPECT_EQ(left.ChildCount(), 1u);
    // The burst removes itself once its particles are gone.
    for (int i = 0; i < 90; ++i) engine.Tick(FRAME);
    EXPECT_EQ(left.ChildCount(), 0u);
}

}  // namespace
}  // namespace lf
