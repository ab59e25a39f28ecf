/*
 * Runs the garage's first tutorial in the real level 1 scene, driven by the stored "Tutorial"
 * number and by what the robot wears. A table of cases checks how the garage opens for different
 * stored states. The other tests tap through legs, body and battle, start the level early or late,
 * and call the panel and store methods directly. A stored 1 lets the tutorial run, and wearing a
 * body turns it to 0.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/Game.h"
#include "game/ui/MenuTutorial.h"
#include "game/ui/TutorialSceneFixture.h"

namespace lf {
namespace {

const std::string TUTORIAL = "GarageCanvas/MenuTutorial";

class MenuTutorialTest : public test::TutorialSceneFixture {
protected:
    // A new player's garage: the fixture's garage has the tutorial done.
    void LoadNew() {
        // Stored before the load, because the value decides as the garage opens whether the
        // tutorial shows.
        Store().SetInt("Tutorial", 1);
        Load(1);
        Settle();
    }
    // Legs come first because the body button is not clickable until legs are worn. Expects a
    // garage that is already loaded.
    void WearLegsAndBody() {
        TapShopButton<LegButton>();
        TapItem<LegButton>(0);
        TapShopButton<BodyButton>();
        TapItem<BodyButton>(0);
        Settle();
    }
};

// One stored state and what the garage should look like after opening with it. The state text is
// compared only when the tutorial shows, so the other rows leave it empty.
struct StoredCase {
    const char* name;
    int tutorial;
    bool legsWorn;
    bool shows;
    const char* state;  // the hand's state when it shows
    bool legButtonInteractable;
    // Makes a failure print the case's name instead of the struct's raw bytes.
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class MenuTutorialStoredTest : public MenuTutorialTest,
                               public ::testing::WithParamInterface<StoredCase> {};

TEST_P(MenuTutorialStoredTest, TheStoreDecidesWhetherAndWhereTheTutorialStarts) {
    const StoredCase& c = GetParam();
    Store().SetInt("Tutorial", c.tutorial);
    if (c.legsWorn) Wear("LegID", 0, "Leg_1");
    Load(1);
    Settle();
    EXPECT_EQ(Shows(TUTORIAL), c.shows);
    EXPECT_EQ(Panel().GetGameObject().ActiveSelf(), c.shows);
    // Showing the panel does not mean catching rays: at the leg and body button steps taps still
    // reach the garage.
    EXPECT_FALSE(Panel().CatchesRays());
    EXPECT_EQ(Get<MenuTutorial>().Enabled(), c.shows);
    if (c.shows) {
        EXPECT_EQ(State(TUTORIAL), c.state);
    }
    // False only in the row that resumes at the body, where the leg step is already over.
    EXPECT_EQ(Interactable<LegButton>(), c.legButtonInteractable);
    // The builder's locks stand either way.
    EXPECT_EQ(ShopButton<BodyButton>().GetButton()->IsClickable(), c.legsWorn);
    // No row wears a body, so the head button stays shut in all of them.
    EXPECT_FALSE(ShopButton<HeadButton>().GetButton()->IsClickable());
    // Opening the garage leaves the stored number alone, so 7 is still 7. The default of -1
    // matches no row, so a missing key would fail.
    EXPECT_EQ(Store().GetInt("Tutorial", -1), c.tutorial);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, MenuTutorialStoredTest,
    ::testing::Values(StoredCase{"NewPlayer", 1, false, true, "LegButton", true},
                      StoredCase{"LegsFromAnEarlierVisitResumeAtTheBody", 1, true, true,
                                 "BodyButton", false},
                      StoredCase{"Done", 0, false, false, "", true},
                      StoredCase{"DoneWithLegs", 0, true, false, "", true},
                      StoredCase{"AnyOtherValueCountsAsDone", 7, false, false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTutorialTest, EachStepFiresItsTriggerAndAWornBodyFinishesTheTutorial) {
    LoadNew();
    TapShopButton<LegButton>();
    Settle();
    EXPECT_EQ(State(TUTORIAL), "SelectLimb");
    // The panel catches rays while a limb is to be chosen and lets them through again once the
    // hand moves on to a button.
    EXPECT_TRUE(Panel().CatchesRays());

    TapItem<LegButton>(0);
    Settle();
    EXPECT_EQ(State(TUTORIAL), "BodyButton");
    EXPECT_FALSE(Panel().CatchesRays());
    EXPECT_FALSE(Interactable<LegButton>());
    EXPECT_TRUE(Shaded(TUTORIAL));
    // Legs alone do not finish the tutorial: the stored 1 stays until the body is worn.
    EXPECT_EQ(Store().GetInt("Tutorial", -1), 1);

    TapShopButton<BodyButton>();
    Settle();
    EXPECT_EQ(State(TUTORIAL), "SelectLimb");
    EXPECT_FALSE(Shaded(TUTORIAL));
    TapItem<BodyButton>(0);
    Settle();
    EXPECT_EQ(State(TUTORIAL), "Battle");
    EXPECT_EQ(Pointed(TUTORIAL), &BattleWidget().GetGameObject());
    EXPECT_FALSE(Panel().CatchesRays());
    // All four shop buttons are locked at the last step, which leaves the battle button to tap.
    EXPECT_FALSE(Interactable<HeadButton>());
    EXPECT_FALSE(Interactable<ArmButton>());
    EXPECT_FALSE(Interactable<BodyButton>());
    EXPECT_FALSE(Interactable<LegButton>());
    EXPECT_TRUE(BattleWidget().IsClickable());
    EXPECT_EQ(Store().GetInt("Tutorial", -1), 0);
}

TEST_F(MenuTutorialTest, StartingTheLevelHidesTheTutorialAndFreesTheShopButtons) {
    LoadNew();
    WearLegsAndBody();
    Get<Game>().StartLevel();
    EXPECT_FALSE(Shows(TUTORIAL));
    EXPECT_FALSE(Panel().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Get<MenuTutorial>().Enabled());
    EXPECT_FALSE(Object(TUTORIAL).GetComponent<Animator>()->Enabled());
    // Undoes the locks of the battle step; without this the shop would stay shut after the
    // tutorial is gone.
    EXPECT_TRUE(Interactable<HeadButton>());
    EXPECT_TRUE(Interactable<ArmButton>());
    EXPECT_TRUE(Interactable<BodyButton>());
    EXPECT_TRUE(Interactable<LegButton>());
}

TEST_F(MenuTutorialTest, ALevelStartedBeforeABodyLeavesTheTutorialToRunAgain) {
    LoadNew();
    TapShopButton<LegButton>();
    TapItem<LegButton>(0);
    Get<Game>().StartLevel();
    EXPECT_FALSE(Shows(TUTORIAL));
    // Hidden, it no longer hears the builder.
    Builder().BodySelected.Raise();
    // Had it still been listening, the event would have locked this button and stored 0, as a worn
    // body does in the full run above.
    EXPECT_TRUE(Interactable<LegButton>());
    EXPECT_EQ(Store().GetInt("Tutorial", -1), 1);
}

TEST_F(MenuTutorialTest, TheAnimationMayMoveThePanelAndTheStoredState) {
    LoadNew();
    MenuTutorial& tutorial = Get<MenuTutorial>();
    // Called directly, with no tutorial step in between, so each effect belongs to the one call
    // before it.
    tutorial.BlockOtherButton();
    EXPECT_TRUE(Panel().CatchesRays());
    tutorial.UnlockOtherButton();
    EXPECT_FALSE(Panel().CatchesRays());
    tutorial.SaveTutorialValue(0);
    EXPECT_EQ(Store().GetInt("Tutorial", -1), 0);
}

}  // namespace
}  // namespace lf
