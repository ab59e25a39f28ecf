#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/ui/HeadBuyTutorial.h"
#include "game/ui/TutorialSceneFixture.h"

namespace lf {
namespace {

const std::string TUTORIAL = "HeadTutorial";
constexpr int HEAD_LEVEL = 2;  // the garage it is placed in

class HeadBuyTutorialTest : public test::TutorialSceneFixture {
protected:
    void LoadLevel() {
        Store().SetInt("CurrentLevelID", HEAD_LEVEL);
        Load(HEAD_LEVEL);
        Settle();
    }
};

struct WornCase {
    const char* name;
    bool head;
    bool body;
    bool shows;
    friend void PrintTo(const WornCase& c, std::ostream* os) { *os << c.name; }
};

class HeadBuyTutorialWornTest : public HeadBuyTutorialTest,
                                public ::testing::WithParamInterface<WornCase> {};

TEST_P(HeadBuyTutorialWornTest, ItStartsOnlyWithoutAHeadAndWithTheHeadButtonOpen) {
    const WornCase& c = GetParam();
    Wear("LegID", 0, "Leg_1");
    if (c.body) Wear("BodyID", 0, "Body_1");
    if (c.head) Wear("HeadID", 0, "Head_1");
    LoadLevel();
    EXPECT_EQ(Shows(TUTORIAL), c.shows);
    EXPECT_EQ(Panel().CatchesRays(), c.shows);
    EXPECT_EQ(Panel().GetGameObject().ActiveSelf(), c.shows);
    if (c.shows) {
        EXPECT_EQ(State(TUTORIAL), "SelectLimb");
        EXPECT_EQ(Pointed(TUTORIAL), &Object(TUTORIAL + "/Overlay/FirstItem"));
    }
    // The builder's HeadSelected locks the head button, the body's unlock
    // right after opens it again.
    EXPECT_EQ(Interactable<HeadButton>(), c.body);
    // Whatever it does, the player can always reach the battle or a body.
    EXPECT_TRUE(BattleWidget().IsClickable() ||
                ShopButton<BodyButton>().GetButton()->IsClickable());
}

INSTANTIATE_TEST_SUITE_P(
    Worn, HeadBuyTutorialWornTest,
    ::testing::Values(WornCase{"NoHead", false, true, true},
                      WornCase{"AHeadAlreadyChosen", true, true, false},
                      // The head shop still opens by itself on this level, but
                      // the panel would hide the body button the battle waits for.
                      WornCase{"HeadButtonLockedForWantOfABody", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadBuyTutorialTest, AWornHeadSendsTheHandToTheBattleAndLocksTheHeadButton) {
    Wear("LegID", 0, "Leg_1");
    Wear("BodyID", 0, "Body_1");
    LoadLevel();
    ASSERT_TRUE(ShopOf<HeadButton>().GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Shaded(TUTORIAL));
    Robot().AddMoney(Item<HeadButton>(0).Limb()->Price());
    TapItem<HeadButton>(0);
    Settle();
    EXPECT_TRUE(IsWorn("Head_1"));
    EXPECT_EQ(State(TUTORIAL), "Battle");
    EXPECT_EQ(Pointed(TUTORIAL), &BattleWidget().GetGameObject());
    EXPECT_TRUE(Shaded(TUTORIAL));
    EXPECT_FALSE(Interactable<HeadButton>());
    EXPECT_TRUE(BattleWidget().IsClickable());
}

TEST_F(HeadBuyTutorialTest, AHeadTooDearLeavesTheBattleOpen) {
    Wear("LegID", 0, "Leg_1");
    Wear("BodyID", 0, "Body_1");
    LoadLevel();
    TapItem<HeadButton>(0);
    Settle();
    EXPECT_FALSE(IsWorn("Head_1"));
    EXPECT_EQ(State(TUTORIAL), "SelectLimb");
    int started = 0;
    Robot().LevelStarted.Subscribe([&] { ++started; });
    Tap(BattleWidget());
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace lf
