/*
 * Checks which shop the holder opens when a level starts and how it switches shops afterwards. The
 * choice depends on the level, on the stored index of a head or arm limb, and on the stored number
 * of the last opened shop, so every key is written before the scene is loaded. Most cases play the
 * real levels; the buttons without a shop need a small scene written out as JSON. OpenedShop gives
 * the holder's own view, and the active flag of the shop objects confirms what is on screen.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/LevelFixture.h"
#include "game/garage/GarageSceneFixture.h"

namespace lf {
namespace {

class LimbShopsHolderTest : public test::GarageSceneFixture {
protected:
    // Reads the panel's own active flag, not that of its parents.
    bool IsOpen(LimbShop& shop) { return shop.GetGameObject().ActiveSelf(); }
    static constexpr int LEG_SHOP = 3;  // its position among the holder's buttons
};

// The fixture stores nothing but the tutorial flag, so there is no last shop to return to.
TEST_F(LimbShopsHolderTest, EmptyStoreOpensNoShopOnLevelOne) {
    Load(1);
    EXPECT_EQ(Holder().OpenedShop(), nullptr);
    EXPECT_FALSE(IsOpen(ShopOf<HeadButton>()));
    EXPECT_FALSE(IsOpen(ShopOf<LegButton>()));
}

TEST_F(LimbShopsHolderTest, TheStoredShopOpensAgain) {
    Store().SetInt("LastOpenedShopID", LEG_SHOP);
    Load(1);
    EXPECT_TRUE(IsOpen(ShopOf<LegButton>()));
    EXPECT_EQ(Holder().OpenedShop(), &ShopOf<LegButton>());
}

TEST_F(LimbShopsHolderTest, AStoredNumberPastTheButtonsOpensNothing) {
    // The number is used as a position in the button list, so one beyond its end must be treated
    // like no stored shop.
    Store().SetInt("LastOpenedShopID", 9);
    Load(1);
    EXPECT_EQ(Holder().OpenedShop(), nullptr);
}

struct LevelCase {
    const char* name;
    int level;
    const char* headIndexKey;  // a chosen limb that cancels the forced opening, or null
    const char* expected;      // "Head", "Arm" or "Leg"
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class ShopOpeningTest : public LimbShopsHolderTest,
                        public ::testing::WithParamInterface<LevelCase> {};

// The leg shop is stored in each case, which makes the branches tell apart: seeing the leg shop
// means the stored number was followed, seeing another means the level forced it.
TEST_P(ShopOpeningTest, EarlyLevelsOpenTheHeadAndArmShopsWithoutTouchingTheStoredNumber) {
    const LevelCase& c = GetParam();
    Store().SetInt("CurrentLevelID", c.level);
    Store().SetInt("LastOpenedShopID", LEG_SHOP);
    // Index 0 is a real choice, the first limb, so having the key at all is what cancels the
    // forced opening, not a positive value.
    if (c.headIndexKey) Store().SetInt(c.headIndexKey, 0);
    Load(c.level);
    LimbShop* expected = std::string(c.expected) == "Head"  ? &ShopOf<HeadButton>()
                         : std::string(c.expected) == "Arm" ? &ShopOf<ArmButton>()
                                                            : &ShopOf<LegButton>();
    EXPECT_EQ(Holder().OpenedShop(), expected);
    EXPECT_TRUE(IsOpen(*expected));
    // Compares all four panels, so a second shop left open beside the expected one fails as well.
    for (LimbShop* shop :
         {&ShopOf<HeadButton>(), &ShopOf<ArmButton>(), &ShopOf<BodyButton>(), &ShopOf<LegButton>()})
        EXPECT_EQ(IsOpen(*shop), shop == expected);
    // A forced opening must leave the player's own last choice in the store.
    EXPECT_EQ(Store().GetInt("LastOpenedShopID", -1), LEG_SHOP);
}

// Each level looks only at its own kind of limb. On level 3 a stored HeadID does not help: ArmID
// is still absent, so the arm shop opens, whereas ArmID itself lets the stored leg shop through.
INSTANTIATE_TEST_SUITE_P(
    Levels, ShopOpeningTest,
    ::testing::Values(LevelCase{"TwoOpensTheHeadShop", 2, nullptr, "Head"},
                      LevelCase{"TwoWithAHeadOpensTheStoredShop", 2, "HeadID", "Leg"},
                      LevelCase{"ThreeOpensTheArmShop", 3, nullptr, "Arm"},
                      LevelCase{"ThreeWithArmsOpensTheStoredShop", 3, "ArmID", "Leg"},
                      LevelCase{"ThreeWithOnlyAHeadOpensTheArmShop", 3, "HeadID", "Arm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LimbShopsHolderTest, AShopOpenedOnCreationClosesWhenThePlayerOpensAnother) {
    Store().SetInt("CurrentLevelID", 2);
    Load(2);
    ASSERT_TRUE(IsOpen(ShopOf<HeadButton>()));
    // Goes through the pointer and the event system over two frames. The leg button suits this
    // because it is unlocked even with an empty store.
    TapShopButton<LegButton>();
    EXPECT_FALSE(IsOpen(ShopOf<HeadButton>()));
    EXPECT_TRUE(IsOpen(ShopOf<LegButton>()));
    // Unlike the forced opening, the player's tap does record the shop.
    EXPECT_EQ(Store().GetInt("LastOpenedShopID", -1), LEG_SHOP);
}

TEST_F(LimbShopsHolderTest, OpeningTheOpenShopAgainClosesNothing) {
    Load(1);
    TapShopButton<LegButton>();
    // Subscribed after the first tap, so only the repeated one is counted. The button still raises
    // its event then, and the holder must not close the shop as if it were a previous, different
    // one.
    int opened = 0;
    ShopButton<LegButton>().Opened.Subscribe([&](LimbShop&, ChooseLimbButton&) { ++opened; });
    TapShopButton<LegButton>();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(IsOpen(ShopOf<LegButton>()));
}

// On levels 2 and 3 the level picks the forced branch: a head or arm button
// authored without a shop opens nothing rather than the stored shop.
struct ShoplessCase {
    const char* name;
    int level;
    const char* button;  // the button authored without a shop
    friend void PrintTo(const ShoplessCase& c, std::ostream* os) { *os << c.name; }
};

// Builds its own scene, since the case needs a button whose shop reference is left out.
class ShoplessButtonTest : public test::LevelFixture,
                           public ::testing::WithParamInterface<ShoplessCase> {};

TEST_P(ShoplessButtonTest, OpensNoShopInsteadOfTheStoredOne) {
    const ShoplessCase& c = GetParam();
    Store().SetInt("CurrentLevelID", c.level);
    // Position 2 is the leg button in the list below, a valid shop that would open if the stored
    // number were followed.
    Store().SetInt("LastOpenedShopID", 2);
    // Yields the JSON for a button's shop reference, or nothing for the button under test. It
    // begins with a comma because it follows the type entry: "arm" becomes a Shop field pointing
    // at "armShop".
    const auto shopOf = [&](const std::string& button) {
        return button == c.button ? "" : R"(, "Shop": {"object": ")" + button + R"(Shop"})";
    };
    // All three shops start inactive, so an active one afterwards can only have been opened while
    // the scene came up. No limb index is stored, which keeps the forced branch in force.
    Open(R"({"objects": [
      {"id": "game", "name": "Game", "components": [{"type": "Game"}]},
      {"id": "headShop", "name": "HeadShop", "active": false, "components": [{"type": "LimbShop"}]},
      {"id": "armShop", "name": "ArmShop", "active": false, "components": [{"type": "LimbShop"}]},
      {"id": "legShop", "name": "LegShop", "active": false, "components": [{"type": "LimbShop"}]},
      {"id": "head", "name": "Head", "components": [{"type": "HeadButton")" +
         shopOf("head") + R"(}]},
      {"id": "arm", "name": "Arm", "components": [{"type": "ArmButton")" +
         shopOf("arm") + R"(}]},
      {"id": "leg", "name": "Leg",
       "components": [{"type": "LegButton", "Shop": {"object": "legShop"}}]},
      {"id": "holder", "name": "Holder", "components": [{"type": "LimbShopsHolder",
        "_chooseLimbButtons": [{"object": "head"}, {"object": "arm"}, {"object": "leg"}],
        "_headButton": {"object": "head"}, "_armButton": {"object": "arm"},
        "_game": {"object": "game"}}]}]})");
    EXPECT_EQ(Find<LimbShopsHolder>("Holder").OpenedShop(), nullptr);
    for (const char* shop : {"HeadShop", "ArmShop", "LegShop"})
        EXPECT_FALSE(engine->ActiveScene()->Find(shop)->ActiveSelf()) << shop;
    EXPECT_EQ(Store().GetInt("LastOpenedShopID", -1), 2);
}

// The shopless button has to be the one its level forces: the head on level 2, the arms on level
// 3.
INSTANTIATE_TEST_SUITE_P(Levels, ShoplessButtonTest,
                         ::testing::Values(ShoplessCase{"TwoWithAShoplessHeadButton", 2, "head"},
                                           ShoplessCase{"ThreeWithAShoplessArmButton", 3, "arm"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
