#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/garage/Limb.h"
#include "game/garage/LimbShop.h"
#include "game/garage/LimbView.h"
#include "support/TempContent.h"

namespace lf {
namespace {

// A shop with a hole in its list still loads, and every item keeps the
// position of its own limb, which is the index the builder stores.
TEST(LimbShopAuthoringTest, AMissingEntryLeavesAGapAndTheOtherItemsKeepTheirPositions) {
    test::TempContent content;
    content.Write("physics.json", R"({"layers": ["Default", "Player"]})");
    content.Write("assets/limbs/Head_1.json",
                  R"({"type": "Limb", "_label": "Head_1", "_type": "HEAD", "_price": 5})");
    content.Write("assets/limbs/Head_3.json",
                  R"({"type": "Limb", "_label": "Head_3", "_type": "HEAD", "_price": 9,
                      "_health": 7, "_defaultValue": 1})");
    content.Write("templates/item.json", R"({"id": "item", "name": "Item", "components": [
        {"type": "Button"},
        {"type": "LimbView", "_sellButton": {"object": "item", "component": "Button"}}]})");
    content.Write("scenes/x.json", R"({"objects": [
      {"id": "robot", "name": "Robot", "components": [{"type": "Player"}, {"type": "Wallet"}]},
      {"id": "builder", "name": "Builder",
       "components": [{"type": "RobotBuilder", "_player": {"object": "robot"}}]},
      {"id": "shop", "name": "Shop", "components": [{"type": "LimbShop",
        "_robotBuilder": {"object": "builder"}, "_wallet": {"object": "robot"},
        "_player": {"object": "robot"}, "_template": {"template": "templates/item.json"},
        "_itemContainer": {"object": "items"},
        "_limbs": [{"asset": "limbs/Head_1"}, null, {"asset": "limbs/Head_3"}]}],
       "children": [{"id": "items", "name": "Items"}]}]})");
    Engine engine{EngineOptions{content.Root(), 1, false}};
    engine.Provide(KeyValueStore::InMemory());
    auto scene = engine.Get<SceneManager>().LoadFileNow("scenes/x.json");
    ASSERT_TRUE(scene) << scene.Error();
    engine.Tick(1.0f / 60);

    LimbShop* shop = engine.ActiveScene()->FindObjectOfType<LimbShop>();
    ASSERT_NE(shop, nullptr);
    const auto& views = shop->LimbViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->Limb()->Label(), "Head_1");
    EXPECT_EQ(views[1]->Limb(), nullptr);
    EXPECT_EQ(views[2]->Limb()->Label(), "Head_3");

    views[2]->SellButton()->Click();
    EXPECT_EQ(shop->CurrentLimb(), views[2]->Limb());
    EXPECT_EQ(engine.Get<KeyValueStore>().GetInt("HeadID", -1), 2);
}

}  // namespace
}  // namespace lf
