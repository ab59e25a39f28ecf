#include <gtest/gtest.h>

#include "game/core/Game.h"
#include "game/garage/GarageSceneFixture.h"

namespace lf {
namespace {

class LimbShopsHolderTest : public test::GarageSceneFixture {
protected:
    bool IsOpen(LimbShop& shop) { return shop.GetGameObject().ActiveSelf(); }
    static constexpr int LEG_SHOP = 3;  // its position among the holder's buttons
};

TEST_F(LimbShopsHolderTest, EmptyStoreOpensNoShopOnLevelOne) {
    Load(1);
    EXPECT_EQ(Holder().OpenedShop(), nullptr);
    EXPECT_FALSE(IsOpen(ShopOf<HeadButton>()));
    EXPECT_FALSE(IsOpen(ShopOf<LegButton>()));
}

TEST_F(LimbShopsHolderTest, TheStoredShopOpensAgain) {
    Store().SetInt(LimbShopsHolder::LAST_OPENED_SHOP_ID, LEG_SHOP);
    Load(1);
    EXPECT_TRUE(IsOpen(ShopOf<LegButton>()));
    EXPECT_EQ(Holder().OpenedShop(), &ShopOf<LegButton>());
}

TEST_F(LimbShopsHolderTest, AStoredNumberPastTheButtonsOpensNothing) {
    Store().SetInt(LimbShopsHolder::LAST_OPENED_SHOP_ID, 9);
    Load(1);
    EXPECT_EQ(Holder().OpenedShop(), nullptr);
}

struct LevelCase {
    int level;
    const char* headIndexKey;  // a chosen limb that cancels the forced opening, or null
    const char* expected;      // "Head", "Arm" or "Leg"
};

class ShopOpeningTest : public LimbShopsHolderTest,
                        public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ShopOpeningTest, EarlyLevelsOpenTheHeadAndArmShopsWithoutTouchingTheStoredNumber) {
    const LevelCase& c = GetParam();
    Store().SetInt(Game::CURRENT_LEVEL_ID, c.level);
    Store().SetInt(LimbShopsHolder::LAST_OPENED_SHOP_ID, LEG_SHOP);
    if (c.headIndexKey) Store().SetInt(c.headIndexKey, 0);
    Load(c.level);
    LimbShop* expected = std::string(c.expected) == "Head"  ? &ShopOf<HeadButton>()
                         : std::string(c.expected) == "Arm" ? &ShopOf<ArmButton>()
                                                            : &ShopOf<LegButton>();
    EXPECT_EQ(Holder().OpenedShop(), expected);
    EXPECT_TRUE(IsOpen(*expected));
    for (LimbShop* shop :
         {&ShopOf<HeadButton>(), &ShopOf<ArmButton>(), &ShopOf<BodyButton>(), &ShopOf<LegButton>()})
        EXPECT_EQ(IsOpen(*shop), shop == expected);
    EXPECT_EQ(Store().GetInt(LimbShopsHolder::LAST_OPENED_SHOP_ID, -1), LEG_SHOP);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopOpeningTest,
                         ::testing::Values(LevelCase{2, nullptr, "Head"},
                                           LevelCase{2, RobotBuilder::HEAD_ID, "Leg"},
                                           LevelCase{3, nullptr, "Arm"},
                                           LevelCase{3, RobotBuilder::ARM_ID, "Leg"},
                                           LevelCase{3, RobotBuilder::HEAD_ID, "Arm"}));

TEST_F(LimbShopsHolderTest, AShopOpenedOnCreationClosesWhenThePlayerOpensAnother) {
    Store().SetInt(Game::CURRENT_LEVEL_ID, 2);
    Load(2);
    ASSERT_TRUE(IsOpen(ShopOf<HeadButton>()));
    TapShopButton<LegButton>();
    EXPECT_FALSE(IsOpen(ShopOf<HeadButton>()));
    EXPECT_TRUE(IsOpen(ShopOf<LegButton>()));
    EXPECT_EQ(Store().GetInt(LimbShopsHolder::LAST_OPENED_SHOP_ID, -1), LEG_SHOP);
}

TEST_F(LimbShopsHolderTest, OpeningTheOpenShopAgainClosesNothing) {
    Load(1);
    TapShopButton<LegButton>();
    int opened = 0;
    ShopButton<LegButton>().Opened.Subscribe([&](LimbShop&, ChooseLimbButton&) { ++opened; });
    TapShopButton<LegButton>();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(IsOpen(ShopOf<LegButton>()));
}

}  // namespace
}  // namespace lf
