/*
 * Plays the purchase of an add-on weapon, and a minigun's link to its gun, in small scenes built
 * from JSON strings. The shop tests put what the player already owns into the store, then Play
 * opens the scene and runs its first frame, Wear dresses a head through the builder and Click
 * presses the item's button. The outcome is read back from the store, the wallet's event, the
 * robot's attack force, the model and the item. The minigun tests open their scene in SetUp, so
 * they drive live objects only. The broken-file tests run the same shop scene with another weapon
 * asset and also read the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LevelFixture.h"
#include "game/garage/Head.h"
#include "game/garage/Limb.h"
#include "game/garage/Minigun.h"
#include "game/garage/PlayerAdditionalWeapon.h"
#include "game/garage/RobotBuilder.h"
#include "game/garage/Wallet.h"
#include "game/garage/WeaponShop.h"
#include "game/garage/WeaponView.h"
#include "game/player/Player.h"
#include "game/weapons/Machinegun.h"

namespace lf {
namespace {

// A robot with two heads and a knee gun carried by the first, a builder
// over the heads, and the knee gun's shop (price 30, damage 7) with its item
// and purchase burst.
class WeaponShopTest : public test::LevelFixture {
protected:
    // The files are written before any test opens a scene, because the scene text refers to them
    // by path.
    void SetUp() override {
        LevelFixture::SetUp();
        content.Write("assets/limbs/Head_1.json",
                      R"({"type": "Limb", "_label": "Head_1", "_type": "HEAD", "_defaultValue": 1})");
        content.Write("assets/limbs/Head_2.json",
                      R"({"type": "Limb", "_label": "Head_2", "_type": "HEAD", "_defaultValue": 1})");
        content.Write("assets/weapons/KneeGunLeft.json",
                      R"({"type": "AdditionalWeapon", "_label": "KneeGunLeft", "_price": 30,
                          "_damage": 7, "_level": 1, "_icon": "icons/knee"})");
        // With one state and no transitions, IsFlicker can change without moving the animator to
        // another state.
        content.Write("assets/animators/flicker.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "IsFlicker", "kind": "Bool", "default": false}],
            "defaultState": "Still", "states": [{"name": "Still", "length": 1}]})");
        // The burst has no components; it only has to exist as an object that can be counted under
        // the shop.
        content.Write("templates/burst.json", R"({"id": "burst", "name": "Burst"})");
    }

    // The weapon argument is spliced in as the raw JSON value of "_weapon", so pass a whole object
    // such as {"asset": "weapons/Broken"}, not a bare path. Only head_1 is in the knee gun's limb
    // list, which makes head_2 the limb that must not bring the offer. The item has to remain the
    // shop's only child here, since Bursts counts from that.
    static std::string Scene(const std::string& weapon = R"({"asset": "weapons/KneeGunLeft"})") {
        return R"({"objects": [
          {"id": "robot", "name": "Robot", "components": [{"type": "Player"}, {"type": "Wallet"}],
           "children": [
             {"id": "head_1", "name": "Head_1", "active": false,
              "components": [{"type": "Head", "_limb": {"asset": "limbs/Head_1"}}]},
             {"id": "head_2", "name": "Head_2", "active": false,
              "components": [{"type": "Head", "_limb": {"asset": "limbs/Head_2"}}]},
             {"id": "knee", "name": "KneeGun", "components": [
                {"type": "KneeGun", "_playerLimbs": [{"object": "head_1"}],
                 "_weapon": {"object": "knee_model"}}],
              "children": [{"id": "knee_model", "name": "Model", "active": false}]}]},
          {"id": "builder", "name": "Builder", "components": [
             {"type": "RobotBuilder", "_player": {"object": "robot"},
              "_heads": [{"object": "head_1"}, {"object": "head_2"}]}]},
          {"id": "shop", "name": "Shop", "components": [
             {"type": "WeaponShop", "_robotBuilder": {"object": "builder"},
              "_additionalWeapon": {"object": "knee"}, "_weapon": )" +
               weapon + R"(, "_wallet": {"object": "robot"}, "_weaponView": {"object": "item"}},
             {"type": "BuyWeaponEffect", "_buyEffect": {"template": "templates/burst.json"}}],
           "children": [
             {"id": "item", "name": "Item", "components": [
                {"type": "Animator", "controller": {"asset": "animators/flicker"}},
                {"type": "WeaponView", "_sellButton": {"object": "view", "component": "Button"},
                 "_price": {"object": "price", "component": "Text"},
                 "_damageText": {"object": "damage", "component": "Text"},
                 "_view": {"object": "view"}, "_lockedByMoneyView": {"object": "lock"}}],
              "children": [
                {"id": "view", "name": "View", "components": [{"type": "Button"}],
                 "children": [
                   {"id": "price", "name": "Price", "components": [{"type": "Text"}]},
                   {"id": "damage", "name": "Damage", "components": [{"type": "Text"}]},
                   {"id": "lock", "name": "Lock", "active": false}]}]}]}]})";
    }

    // Whatever the first frame should see in the store must be set before this call. The default
    // scene text is built anew on each call.
    void Play(const std::string& text = Scene()) {
        Open(text);
        Frames(1);
    }
    // Wears a head through the builder, as a limb shop does.
    void Wear(int index) {
        // The builder counts heads from 0 while the object names count from 1: Wear(0) takes
        // Robot/Head_1 and Wear(1) takes Robot/Head_2.
        const std::string path = "Robot/Head_" + std::to_string(index + 1);
        Find<RobotBuilder>("Builder").SelectLimb(*Find<Head>(path).Limb(), index);
    }
    // Presses the button object directly without asking whether the item is shown, so a test can
    // also click a hidden item.
    void Click() { Item().SellButton()->Click(); }

    WeaponView& Item() { return Find<WeaponView>("Shop/Item"); }
    PlayerAdditionalWeapon& Knee() { return Find<PlayerAdditionalWeapon>("Robot/KneeGun"); }
    GameObject& Model() { return *engine->ActiveScene()->Find("Robot/KneeGun/Model"); }
    Player& Robot() { return Find<Player>("Robot"); }
    // The item is the one child that is not a burst: two children mean one burst. If the item were
    // moved out of the shop, an empty shop would wrap to a huge unsigned count.
    std::size_t Bursts() { return engine->ActiveScene()->Find("Shop")->GetTransform().ChildCount() - 1; }
};

// Offered once a carrying limb has been worn in the scene, and still offered
// after that limb is swapped for another.
TEST_F(WeaponShopTest, OfferedOnceItsCarryingLimbIsWornAndKeptWhenThatLimbIsSwapped) {
    Play();
    EXPECT_FALSE(Item().IsShown());
    // Head_2 does not carry the gun, so wearing just any limb is not enough for an offer.
    Wear(1);
    EXPECT_FALSE(Item().IsShown());

    Wear(0);
    EXPECT_TRUE(Knee().IsVisible());
    EXPECT_TRUE(Item().IsShown());
    EXPECT_EQ(Find<Text>("Shop/Item/View/Price").GetText(), "30");
    EXPECT_EQ(Find<Text>("Shop/Item/View/Damage").GetText(), "7");
    // No balance was stored, so the price of 30 cannot be paid and the item is shown with its
    // lock.
    EXPECT_TRUE(engine->ActiveScene()->Find("Shop/Item/View/Lock")->ActiveSelf());

    Wear(1);
    EXPECT_TRUE(Item().IsShown());
}

// Bought means shown on the robot for good, whatever limb is worn later.
TEST_F(WeaponShopTest, ABoughtWeaponStaysOnTheRobotWhenItsLimbIsSwapped) {
    Store().SetInt("Balance", 30);
    // The balance is stored first so that the later click can be paid with exactly 30.
    Play();
    Wear(0);
    Click();
    Wear(1);
    // Checked through the hierarchy, so this also fails if the swap hides the KneeGun object above
    // the model.
    EXPECT_TRUE(Model().ActiveInHierarchy());
    EXPECT_EQ(Robot().AttackForce(), 7);
}

TEST_F(WeaponShopTest, AWornCarryingLimbOffersTheWeaponOnTheFirstFrame) {
    // These two keys replace a call to Wear: HeadID is the index in the builder's list, so 0 is
    // Head_1, and the Select key carries the limb's label.
    Store().SetInt("HeadID", 0);
    Store().SetInt("Head_1Select", 1);
    Play();
    EXPECT_TRUE(Item().IsShown());
    EXPECT_FALSE(Model().ActiveSelf());  // not bought: the model waits
}

TEST_F(WeaponShopTest, BuyingWithExactlyThePriceTakesTheWeaponOnce) {
    // 30 against a price of 30 is the lowest balance that buys; the next test takes 29. Together
    // they pin the comparison, so changing "at least" to "more than" fails here.
    Store().SetInt("Balance", 30);
    Play();
    Wear(0);
    EXPECT_TRUE(Item().IsFlickering());
    std::vector<std::string> bought;
    // Subscribed before the click, as the event is raised during the purchase. The handler fills a
    // local vector by reference, so no purchase may follow once the test has returned.
    Find<Wallet>("Robot").Bought.Subscribe(
        [&](const std::string& type, const std::string& name, int price) {
            bought.push_back(type + " " + name + " " + std::to_string(price));
        });
    Click();
    EXPECT_EQ(bought, (std::vector<std::string>{"Weapon KneeGunLeft 30"}));
    // The default of -1 tells a balance stored as 0 from a key that was never written.
    EXPECT_EQ(Store().GetInt("Balance", -1), 0);
    EXPECT_EQ(Store().GetInt("KneeGunLeft", 0), 1);
    EXPECT_FALSE(Item().IsShown());
    EXPECT_FALSE(Item().IsFlickering());
    EXPECT_TRUE(Model().ActiveInHierarchy());
    EXPECT_EQ(Robot().AttackForce(), 7);
    EXPECT_EQ(Bursts(), 1u);
}

TEST_F(WeaponShopTest, AClickThatCannotBePaidChangesNothing) {
    // One short of the price of 30, so the flicker must be off and the click must leave the store,
    // robot and item as they were.
    Store().SetInt("Balance", 29);
    Play();
    Wear(0);
    EXPECT_FALSE(Item().IsFlickering());
    Click();
    EXPECT_EQ(Store().GetInt("Balance", -1), 29);
    EXPECT_EQ(Store().GetInt("KneeGunLeft", 0), 0);
    // The refused item stays on offer, so the player can return with more money.
    EXPECT_TRUE(Item().IsShown());
    EXPECT_FALSE(Model().ActiveInHierarchy());
    EXPECT_EQ(Robot().AttackForce(), 0);
    EXPECT_EQ(Bursts(), 0u);
}

// A bought weapon's damage counts in every later scene, worn limb or not,
// and its item never comes back.
TEST_F(WeaponShopTest, ABoughtWeaponIsTakenOnTheFirstFrameOfEveryScene) {
    Store().SetInt("KneeGunLeft", 1);
    // 100 would pay for the gun again, so a hidden item here cannot be put down to a lack of
    // money.
    Store().SetInt("Balance", 100);
    Play();
    // No head has been worn yet; the damage comes from the stored purchase alone.
    EXPECT_EQ(Robot().AttackForce(), 7);
    EXPECT_FALSE(Item().IsShown());
    EXPECT_TRUE(Model().ActiveInHierarchy());
    // For a gun not yet bought this would open the offer. Here it must neither do that nor add the
    // damage a second time, which would read 14.
    Wear(0);
    EXPECT_FALSE(Item().IsShown());
    EXPECT_EQ(Robot().AttackForce(), 7);
}

// A minigun runs its base's visibility check on creation too, so with no
// worn carrying limb its model starts hidden; its barrels follow its gun.
class MinigunTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        content.Write("assets/limbs/Head_1.json",
                      R"({"type": "Limb", "_label": "Head_1", "_type": "HEAD"})");
        content.Write("assets/animators/minigun.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "IsShoot", "kind": "Bool", "default": false}],
            "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]})");
        // The model is a root object beside the minigun, not its child, so switching the minigun
        // off leaves model and gun running. The model is not marked inactive in the text either:
        // when a test finds it hidden, the minigun has done it.
        Open(R"({"objects": [
          {"id": "head", "name": "Head", "components": [
             {"type": "Head", "_limb": {"asset": "limbs/Head_1"}}]},
          {"id": "minigun", "name": "Minigun", "components": [
             {"type": "Minigun", "_playerLimbs": [{"object": "head"}], "_weapon": {"object": "model"},
              "_animator": {"object": "model", "component": "Animator"},
              "_machinegun": {"object": "gun", "component": "Machinegun"}}]},
          {"id": "model", "name": "Model", "components": [
             {"type": "Animator", "controller": {"asset": "animators/minigun"}}],
           "children": [{"id": "gun", "name": "Gun", "components": [{"type": "Machinegun"}]}]}]})");
    }
    // Reads the animator's parameter, the one visible trace of the barrels turning.
    bool Spinning() { return Find<Animator>("Model").GetBool("IsShoot"); }
};

TEST_F(MinigunTest, HidesItsModelWithoutAWornCarryingLimbAndSpinsWhileItsGunFires) {
    GameObject& model = *engine->ActiveScene()->Find("Model");
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_FALSE(Find<PlayerAdditionalWeapon>("Minigun").IsVisible());

    // The gun sits under the hidden model, so the model is shown before the gun is used.
    Find<PlayerAdditionalWeapon>("Minigun").Show();
    Machinegun& gun = Find<Machinegun>("Model/Gun");
    // Raising the event by hand tests the link alone, with no real shot needed.
    gun.Shooted().Raise();
    EXPECT_TRUE(Spinning());
    gun.StopShooting();
    EXPECT_FALSE(Spinning());
}

// It hears its gun from creation only: switched off and on again, the
// barrels no longer follow the gun.
TEST_F(MinigunTest, SwitchedOffAndOnItNoLongerFollowsItsGun) {
    GameObject& minigun = *engine->ActiveScene()->Find("Minigun");
    // Switching off ends the link to the gun and switching on does not renew it. Code that toggles
    // a minigun has to reckon with barrels that stay still.
    minigun.SetActive(false);
    minigun.SetActive(true);
    Find<PlayerAdditionalWeapon>("Minigun").Show();
    Find<Machinegun>("Model/Gun").Shooted().Raise();
    EXPECT_FALSE(Spinning());
}

TEST_F(MinigunTest, AWornCarryingLimbMakesItVisible) {
    // The head is in the scene from the start, yet the gun becomes visible only with this call:
    // being active does not count as worn.
    Find<Head>("Head").MakeVisible();
    EXPECT_TRUE(Find<PlayerAdditionalWeapon>("Minigun").IsVisible());
}

// A broken weapon file is one line naming the scene, the shop and its field;
// that shop stays closed and the rest of the scene runs.
struct BrokenWeapon {
    // The name becomes the test's suffix, the asset is the whole file text, and the cause is a
    // fragment the log line must contain.
    const char* name;
    const char* asset;
    const char* cause;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenWeapon; without it a failure would print the struct's raw bytes.
void PrintTo(const BrokenWeapon& c, std::ostream* os) { *os << c.name; }

// WeaponShopTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class BrokenWeaponTest : public WeaponShopTest,
                         public ::testing::WithParamInterface<BrokenWeapon> {};

TEST_P(BrokenWeaponTest, IsOneLineAndTheRestOpens) {
    content.Write("assets/weapons/Broken.json", GetParam().asset);
    // Cleared before the scene opens, so that the count below covers this opening only.
    engine->GetLog().Clear();
    // The carrying head is worn from the start, which with a good file would offer the item on the
    // first frame. The hidden item below is therefore due to the broken file.
    Store().SetInt("HeadID", 0);
    Store().SetInt("Head_1Select", 1);
    Play(Scene(R"({"asset": "weapons/Broken"})"));

    std::vector<std::string> lines;
    for (const auto& line : engine->GetLog().Lines())
        if (line.find("Broken") != std::string::npos) lines.push_back(line);
    // An assertion rather than an expectation: with no matching line, lines[0] below would read
    // past the end of an empty vector.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(engine->GetLog().Lines());
    EXPECT_NE(lines[0].find("scenes/test.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("object \"Shop\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("field \"_weapon\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().cause), std::string::npos) << lines[0];

    EXPECT_FALSE(Item().IsShown());
    EXPECT_TRUE(Find<Head>("Robot/Head_1").GetGameObject().ActiveSelf());  // the garage dressed
    // Enough money for a purchase, so an unchanged balance shows that the shop ignores the click
    // and not that the player is poor.
    Store().SetInt("Balance", 1000);
    Click();
    EXPECT_EQ(Store().GetInt("Balance", 0), 1000);
}

// Each file has a single fault: the first has a valid price under an unknown type, the second a
// known type with a price below 0. The lambda's result becomes part of the test name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWeaponTest,
    ::testing::Values(
        BrokenWeapon{"UnknownKind", R"({"type": "AdditionalWeapn", "_label": "X", "_price": 1})",
                     "unknown asset type \"AdditionalWeapn\""},
        BrokenWeapon{"NegativePrice",
                     R"({"type": "AdditionalWeapon", "_label": "X", "_price": -5})",
                     "field \"_price\": below 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
