#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/LevelFixture.h"
#include "game/garage/Limb.h"
#include "game/garage/LimbShop.h"
#include "game/garage/LimbView.h"
#include "game/player/Player.h"

namespace lf {
namespace {

// One head shop selling Head_1 (price 5), nothing, and Head_3 (owned from
// the start), beside a robot with its wallet and a builder; each test
// authors only some of the shop's references.
class LimbShopAuthoringTest : public test::LevelFixture {
protected:
    static constexpr const char* BUILDER = R"("_robotBuilder": {"object": "builder"},)";
    static constexpr const char* WALLET = R"("_wallet": {"object": "robot"},)";
    static constexpr const char* PLAYER = R"("_player": {"object": "robot"},)";
    static constexpr const char* CONTAINER = R"("_itemContainer": {"object": "items"},)";

    void SetUp() override {
        LevelFixture::SetUp();
        content.Write("assets/limbs/Head_1.json",
                      R"({"type": "Limb", "_label": "Head_1", "_type": "HEAD", "_price": 5})");
        content.Write("assets/limbs/Head_3.json",
                      R"({"type": "Limb", "_label": "Head_3", "_type": "HEAD", "_price": 9,
                          "_health": 7, "_defaultValue": 1})");
        content.Write("assets/animators/flicker.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "IsFlicker", "kind": "Bool", "default": false}],
            "defaultState": "Still", "states": [{"name": "Still", "length": 1}]})");
        content.Write("templates/item.json", R"({"id": "item", "name": "Item", "components": [
            {"type": "Button"},
            {"type": "Animator", "controller": {"asset": "animators/flicker"}},
            {"type": "LimbView", "_sellButton": {"object": "item", "component": "Button"}}]})");
    }

    // Opens the scene with the given references on the shop and runs its first frame.
    LimbShop& Play(const std::string& references) {
        Open(R"({"objects": [
          {"id": "robot", "name": "Robot", "components": [{"type": "Player"}, {"type": "Wallet"}]},
          {"id": "builder", "name": "Builder",
           "components": [{"type": "RobotBuilder", "_player": {"object": "robot"}}]},
          {"id": "shop", "name": "Shop", "components": [{"type": "LimbShop", )" +
             references + R"(
            "_template": {"template": "templates/item.json"},
            "_limbs": [{"asset": "limbs/Head_1"}, null, {"asset": "limbs/Head_3"}]}],
           "children": [{"id": "items", "name": "Items"}]}]})");
        Frames(1);
        return Find<LimbShop>("Shop");
    }
    LimbView& Item(LimbShop& shop, std::size_t i) { return *shop.LimbViews().at(i).Get(); }
    Player& Robot() { return Find<Player>("Robot"); }
};

// A shop with a hole in its list still loads, and every item keeps the
// position of its own limb, which is the index the builder stores.
TEST_F(LimbShopAuthoringTest, AMissingEntryLeavesAGapAndTheOtherItemsKeepTheirPositions) {
    LimbShop& shop = Play(std::string(BUILDER) + WALLET + PLAYER + CONTAINER);
    const auto& views = shop.LimbViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->Limb()->Label(), "Head_1");
    EXPECT_EQ(views[1]->Limb(), nullptr);
    EXPECT_EQ(views[2]->Limb()->Label(), "Head_3");

    views[2]->SellButton()->Click();
    EXPECT_EQ(shop.CurrentLimb(), views[2]->Limb());
    EXPECT_EQ(Store().GetInt("HeadID", -1), 2);
}

TEST_F(LimbShopAuthoringTest, WithoutAContainerNoItemIsMadeYetTheWornLimbIsKnown) {
    Store().SetInt("Head_3Select", 1);
    LimbShop& shop = Play(std::string(BUILDER) + WALLET + PLAYER);
    EXPECT_EQ(shop.GetTransform().ChildCount(), 1u);  // only the container
    EXPECT_EQ(shop.GetTransform().GetChild(0).ChildCount(), 0u);
    ASSERT_EQ(shop.LimbViews().size(), 3u);
    for (const auto& view : shop.LimbViews()) EXPECT_EQ(view.Get(), nullptr);
    ASSERT_NE(shop.CurrentLimb(), nullptr);
    EXPECT_EQ(shop.CurrentLimb()->Label(), "Head_3");
}

TEST_F(LimbShopAuthoringTest, BuyingNeedsOnlyTheWallet) {
    Store().SetInt("Balance", 20);
    LimbShop& shop = Play(std::string(WALLET) + CONTAINER);
    int selected = 0;
    shop.LimbSelected.Subscribe([&] { ++selected; });
    Item(shop, 0).SellButton()->Click();
    EXPECT_EQ(Store().GetInt("Balance", 0), 15);
    EXPECT_EQ(Store().GetInt("Head_1", 0), 1);
    EXPECT_EQ(shop.CurrentLimb(), Item(shop, 0).Limb());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(Store().GetInt("HeadID", -1), -1);  // no builder to wear it
}

TEST_F(LimbShopAuthoringTest, WearingAnOwnedLimbNeedsNoWalletAndTheFlickerStillRuns) {
    LimbShop& shop = Play(std::string(BUILDER) + PLAYER + CONTAINER);
    Item(shop, 0).Flicker();
    Item(shop, 2).SellButton()->Click();
    EXPECT_EQ(Robot().Health().Value(), 7);
    EXPECT_EQ(Store().GetInt("HeadID", -1), 2);
    EXPECT_EQ(Store().GetInt("Head_3Select", 0), 1);
    EXPECT_EQ(shop.CurrentLimb(), Item(shop, 2).Limb());
    // Items below the highest owned limb stop flickering.
    EXPECT_FALSE(Item(shop, 0).IsFlickering());
}

}  // namespace
}  // namespace lf
