/*
 * Follows the robot builder from the stored limb choices to the dressed robot, the unlocked shop
 * buttons and the selection events. Two stored facts have separate effects: the index drives
 * unlocks and events, and the selected flag decides whether the limb is put on. Dressing happens
 * in the first frame after loading, so tests seed the store first and use CountEvents to listen
 * before that frame runs. Later calls to SelectLimb then show what changes on a robot that is
 * already in play.
 */
#include <gtest/gtest.h>

#include "engine/core/NotImplemented.h"
#include "game/garage/Arm.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/garage/Head.h"
#include "game/garage/Leg.h"

namespace lf {
namespace {

class RobotBuilderTest : public test::GarageSceneFixture {
protected:
    // There is no counter for arms because choosing them raises no event of this kind.
    struct Counts {
        int head = 0, body = 0, leg = 0;
    };
    // Counts the builder's events from its first frame on.
    Counts* CountEvents() {
        // Loads without running a frame, which the fixture's Load would do; by then the events of
        // the first dressing would already have passed.
        auto scene = engine.Get<SceneManager>().LoadNow(1);
        EXPECT_TRUE(scene) << scene.Error();
        RobotBuilder& builder = Builder();
        builder.HeadSelected.Subscribe([this] { ++counts.head; });
        builder.BodySelected.Subscribe([this] { ++counts.body; });
        builder.LegSelected.Subscribe([this] { ++counts.leg; });
        engine.Tick(FRAME);
        // Points at the fixture's member, so a test that keeps it also sees events raised later
        // on.
        return &counts;
    }
    Counts counts;
};

TEST_F(RobotBuilderTest, EmptyStoreWearsNothingAndLocksAllButLegs) {
    const Counts& c = *CountEvents();
    EXPECT_EQ(c.head + c.body + c.leg, 0);
    for (const char* limb : {"Head_1", "Arm_1", "Body_1", "Leg_1"}) EXPECT_FALSE(IsWorn(limb));
    EXPECT_EQ(Robot().Health().Value(), 0);
    EXPECT_EQ(Robot().AttackForce(), 0);
    EXPECT_EQ(Robot().Speed(), 0);
    // Legs are the entry point: their shop is open from the start, and the body shop waits for
    // them.
    EXPECT_TRUE(ShopButton<LegButton>().GetButton()->Interactable());
    EXPECT_FALSE(ShopButton<BodyButton>().GetButton()->Interactable());
    EXPECT_TRUE(ShopButton<BodyButton>().LockPanel()->ActiveSelf());
    EXPECT_FALSE(ShopButton<LegButton>().LockPanel()->ActiveSelf());
}

TEST_F(RobotBuilderTest, StoredSetDressesTheRobotWithTheSumOfItsLimbs) {
    // Indexes count from 0 and labels from 1, so index 1 belongs to Head_2 and index 4 to Leg_5.
    Wear("HeadID", 1, "Head_2");
    Wear("ArmID", 2, "Arm_3");
    Wear("BodyID", 0, "Body_1");
    Wear("LegID", 4, "Leg_5");
    const Counts& c = *CountEvents();
    EXPECT_EQ(c.head, 1);
    EXPECT_EQ(c.body, 1);
    EXPECT_EQ(c.leg, 1);
    for (const char* limb : {"Head_2", "Arm_3", "Body_1", "Leg_5"}) EXPECT_TRUE(IsWorn(limb));
    // Every limb adds to the health, 415 in all. The attack of 38 comes from head, arms and body,
    // and the speed from the legs alone.
    EXPECT_EQ(Robot().Health().Value(), 45 + 90 + 100 + 180);
    EXPECT_EQ(Robot().AttackForce(), 8 + 22 + 8);
    EXPECT_EQ(Robot().Speed(), 25);
    EXPECT_TRUE(ShopButton<HeadButton>().GetButton()->Interactable());
    EXPECT_TRUE(ShopButton<ArmButton>().GetButton()->Interactable());
    EXPECT_TRUE(ShopButton<BodyButton>().GetButton()->Interactable());
}

// Each unlock looks at one condition only: a body opens the head and arm shops, legs open the body
// shop. The body button therefore stays locked here even though a body is worn.
TEST_F(RobotBuilderTest, BodyWithoutLegsUnlocksHeadAndArmsButNotTheBody) {
    Wear("BodyID", 0, "Body_1");
    const Counts& c = *CountEvents();
    EXPECT_TRUE(IsWorn("Body_1"));
    EXPECT_EQ(c.body, 1);
    EXPECT_TRUE(ShopButton<HeadButton>().GetButton()->Interactable());
    EXPECT_TRUE(ShopButton<ArmButton>().GetButton()->Interactable());
    EXPECT_FALSE(ShopButton<BodyButton>().GetButton()->Interactable());
    EXPECT_TRUE(BattleWidget().Interactable());
}

// The selected flag decides whether the limb goes on; the index alone
// decides the unlocks and the event.
class RobotBuilderFlagTest : public RobotBuilderTest, public ::testing::WithParamInterface<int> {};

TEST_P(RobotBuilderFlagTest, StoredIndexWithoutTheSelectedFlagWearsNothingYetUnlocks) {
    // Index 2 is Body_3, so the index and the flag refer to the same limb and only the flag's
    // value keeps it off.
    Store().SetInt("BodyID", 2);
    Store().SetInt("Body_3Select", GetParam());
    Store().SetInt("HeadID", 0);
    Store().SetInt("Head_1Select", GetParam());
    const Counts& c = *CountEvents();
    EXPECT_FALSE(IsWorn("Body_3"));
    EXPECT_FALSE(IsWorn("Head_1"));
    EXPECT_EQ(Robot().Health().Value(), 0);
    EXPECT_EQ(Robot().AttackForce(), 0);
    EXPECT_EQ(c.body, 1);
    EXPECT_EQ(c.head, 1);
    EXPECT_TRUE(ShopButton<HeadButton>().GetButton()->Interactable());
    EXPECT_TRUE(ShopButton<ArmButton>().GetButton()->Interactable());
    EXPECT_TRUE(BattleWidget().Interactable());
    // Reports a head as selected from the index, although none is on the robot.
    EXPECT_TRUE(Builder().IsHeadSelected());
}

// Values on both sides of 1, so a check for "non-zero" or "positive" would not pass.
INSTANTIATE_TEST_SUITE_P(NotOne, RobotBuilderFlagTest, ::testing::Values(-1, 0, 2));

TEST_F(RobotBuilderTest, StoredIndexPastTheListWearsNothingAndDoesNotCrash) {
    // With five limbs per type the last valid index is 4; 5 is the first one past the end and 7
    // lies further out.
    Store().SetInt("ArmID", 7);
    Store().SetInt("LegID", 5);
    const Counts& c = *CountEvents();
    // The event depends only on an index being stored, so it comes even though no legs could be
    // found for it.
    EXPECT_EQ(c.leg, 1);
    EXPECT_EQ(Robot().Speed(), 0);
    EXPECT_TRUE(Builder().IsArmSelected());
}

TEST_F(RobotBuilderTest, SelectingTheWornLimbAgainPutsItOnAgain) {
    Wear("LegID", 1, "Leg_2");
    CountEvents();
    Leg* leg = Object("Robot/Model/Leg_2").GetComponent<Leg>();
    int visible = 0, changed = 0;
    leg->VisibleBecame.Subscribe([&] { ++visible; });
    // Adds 1 only when the reported legs are this very object, so an event for other legs would
    // leave the count at 0.
    Robot().LegChanged.Subscribe([&](Leg& l) { changed += &l == leg; });
    Builder().SelectLimb(*leg->Limb(), 1);
    EXPECT_TRUE(IsWorn("Leg_2"));
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Store().GetInt("LegID", -1), 1);
    // Still Leg_2's 13 and not 26: putting the limb on again does not add its speed a second time.
    EXPECT_EQ(Robot().Speed(), 13);  // statistics are the shop's business
}

TEST_F(RobotBuilderTest, WearingArmsSwitchesOnTheirGunsAndOffEveryOtherArmGun) {
    Wear("ArmID", 0, "Arm_1");
    CountEvents();
    Arm* arm2 = Object("Robot/Model/Arm_2").GetComponent<Arm>();
    // A stray gun of other arms left on, as a scene binding might leave it.
    Object("Robot/Model/Arm_3/RightGun").SetActive(true);
    // The index passed along is the one that gets stored, so it has to be the limb's position in
    // its list: 1 for Arm_2.
    Builder().SelectLimb(*arm2->Limb(), 1);
    EXPECT_FALSE(IsWorn("Arm_1"));
    EXPECT_TRUE(IsWorn("Arm_2"));
    for (int tier = 1; tier <= 5; ++tier)
        for (const char* side : {"LeftGun", "RightGun"}) {
            const std::string gun = "Robot/Model/Arm_" + std::to_string(tier) + "/" + side;
            // Covers all ten arm guns, including the stray one on Arm_3, which was never worn and
            // so would be missed by only undressing the previous arms.
            EXPECT_EQ(Object(gun).ActiveSelf(), tier == 2) << gun;
        }
    EXPECT_TRUE(Object("Robot/Model/Arm_2/LeftArm").ActiveSelf());
}

TEST_F(RobotBuilderTest, WearingAHeadSwitchesOnItsOneGunOnly) {
    CountEvents();
    // Leaves a gun on at a head that is not worn, so the switch has to reach beyond the previously
    // worn head.
    Object("Robot/Model/Head_1/Gun").SetActive(true);
    Head* head4 = Object("Robot/Model/Head_4").GetComponent<Head>();
    Builder().SelectLimb(*head4->Limb(), 3);
    for (int tier = 1; tier <= 5; ++tier) {
        const std::string gun = "Robot/Model/Head_" + std::to_string(tier) + "/Gun";
        EXPECT_EQ(Object(gun).ActiveSelf(), tier == 4) << gun;
    }
    EXPECT_TRUE(Object("Robot/Model/Head_4/Model").ActiveSelf());
    // Hides the head's model directly, without going through the builder.
    head4->DisableHead();
    EXPECT_FALSE(Object("Robot/Model/Head_4/Model").ActiveSelf());
}

// Each newly chosen limb reports through its button; arms raise nothing.
TEST_F(RobotBuilderTest, ChoosingLimbsInTheShopsRaisesTheEventOfTheirKind) {
    Store().SetInt("Balance", 1000);
    const Counts& c = *CountEvents();
    // Opening comes first because it creates the item views that the click needs. Item 0 is the
    // cheapest of its kind.
    const auto choose = [](ChooseLimbButton& button) {
        button.Open();
        button.LimbShop()->LimbViews().at(0)->SellButton()->Click();
    };
    choose(ShopButton<LegButton>());
    EXPECT_EQ(c.leg, 1);
    choose(ShopButton<BodyButton>());
    EXPECT_EQ(c.body, 1);
    choose(ShopButton<HeadButton>());
    EXPECT_EQ(c.head, 1);
    choose(ShopButton<ArmButton>());
    EXPECT_TRUE(IsWorn("Arm_1"));
    // The total is still 3 after the arms went on, one each for legs, body and head.
    EXPECT_EQ(c.head + c.body + c.leg, 3);
}

// Legs have no locked state, so both calls must throw and not silently do nothing.
TEST_F(RobotBuilderTest, TheLegButtonCannotBeLocked) {
    CountEvents();
    EXPECT_THROW(ShopButton<LegButton>().Lock(), NotImplemented);
    EXPECT_THROW(ShopButton<LegButton>().Unlock(), NotImplemented);
}

}  // namespace
}  // namespace lf
