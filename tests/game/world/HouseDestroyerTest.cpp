/*
 * Checks the finale, where the robot walks into a trigger, a countdown starts and houses are
 * offered for destruction one at a time. Finale builds the scene text, and OpenFinale loads it,
 * keeps pointers to the HouseDestroyer and the Game and logs their wins in calls. A house counts
 * as offered when its collider is on, so most tests walk the robot to z 50, damage houses by name
 * and read the colliders, the time left and the bar. One frame here is a quarter of a second, and
 * the sums in the tests rest on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/Game.h"
#include "game/world/House.h"
#include "game/world/HouseDestroyer.h"
#include "game/world/WorldFixture.h"

namespace lf {
namespace {

// Houses at z 60, 70 and 80 ahead of a finale trigger at z 50, listed out of
// order so "nearest" is not "first".
std::string Finale(float time) {
    // The id serves as the name too, so TheHouse finds a house by either, and the model's id is
    // built from it. Each house ends in a comma because the canvas always follows.
    std::string houses;
    for (const auto& [id, z] : {std::pair{"far", 80}, std::pair{"near", 60}, std::pair{"mid", 70}})
        houses += std::string(R"({"id": ")") + id + R"(", "name": ")" + id +
                  R"(", "position": [0, 0, )" + std::to_string(z) + R"(], "components": [
             {"type": "House", "_health": 10, "_award": 100,
              "_brokenHouse": {"template": "templates/Ruin.json"}, "_model": {"object": ")" +
                  id + R"(_model"}},
             {"type": "BoxCollider", "size": [4, 4, 4]}],
           "children": [{"id": ")" +
                  id + R"(_model", "name": "Model"}]},)";
    return houses + R"(
      {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
         {"id": "bar", "name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
         {"id": "rockets", "name": "Rockets", "active": false,
          "components": [{"type": "RectTransform"}, {"type": "Button"}]}]},
      {"id": "finale", "name": "Finale", "position": [0, 0, 50], "components": [
         {"type": "HouseDestroyer", "_time": )" +
           std::to_string(time) + R"(,
          "_houses": [{"object": "far"}, {"object": "near"}, {"object": "mid"}],
          "_slider": {"object": "bar"}, "_game": {"object": "game"},
          "_rocketLauncherButton": {"object": "rockets"}},
         {"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 2]}]})";
}

class HouseDestroyerTest : public test::WorldFixture {
protected:
    // The closing frame lets the finale settle into its idle state before a test looks at it.
    void OpenFinale(float time) {
        OpenLevel(Finale(time));
        finale = &Find<HouseDestroyer>("Finale");
        game = &Find<Game>("Game");
        robotPlayer->Won.Subscribe([this] { calls.push_back("Won"); });
        game->LevelWon.Subscribe([this] { calls.push_back("LevelWon"); });
        Frames(1);
    }
    House& TheHouse(const std::string& id) { return Find<House>(id); }
    // The collider is the sign of being offered, but a fallen house keeps its own switched on, so
    // true means offered now or already down.
    bool ColliderOn(const std::string& id) {
        return TheHouse(id).GetComponent<Collider>()->Enabled();
    }
    // Listed in the order of _houses, far, near, mid, and not by distance; the expected vectors
    // are to be read that way.
    std::vector<bool> Colliders() {
        return {ColliderOn("far"), ColliderOn("near"), ColliderOn("mid")};
    }
    Slider& Bar() { return Find<Slider>("Canvas/Bar"); }
    // The button is inactive in the scene text, so it is looked up as an object and its own active
    // flag is what the tests check.
    GameObject& Rockets() { return *engine->ActiveScene()->Find("Canvas/Rockets"); }

    HouseDestroyer* finale = nullptr;
    Game* game = nullptr;
    std::vector<std::string> calls;
};

// No house can be offered before the robot arrives, though all three colliders are enabled in the
// scene text: switching them off is the finale's work.
TEST_F(HouseDestroyerTest, IdleTheHousesHaveNoCollidersAndTheBarIsHidden) {
    OpenFinale(10);
    EXPECT_EQ(Colliders(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Bar().GetGameObject().ActiveSelf());
    EXPECT_FALSE(finale->IsTimer());
}

// From z 50 the houses are 10, 20 and 30 away, so only the collider of "near" comes on, although
// "far" is listed first. The bar shows the share of time left, 9.75 / 10 = 0.975.
TEST_F(HouseDestroyerTest, TheRobotWalkingInStartsTheCountdownAndOffersTheNearestHouse) {
    OpenFinale(10);
    WalkTo(50);
    EXPECT_TRUE(finale->IsTimer());
    EXPECT_TRUE(Bar().GetGameObject().ActiveSelf());
    EXPECT_EQ(Colliders(), (std::vector<bool>{false, true, false}));
    // The frame of the entry already counts.
    EXPECT_FLOAT_EQ(finale->TimeLeft(), 9.75f);
    EXPECT_FLOAT_EQ(Bar().Value(), 0.975f);
}

// The entry frame and 15 more make 16 frames of 0.25 s, which is 4 s: (10 - 4) / 10 = 0.6.
TEST_F(HouseDestroyerTest, AfterFourSecondsOfTenTheBarShowsSixTenths) {
    OpenFinale(10);
    WalkTo(50);
    Frames(15);
    EXPECT_FLOAT_EQ(Bar().Value(), 0.6f);
}

// Each fall takes the house off the list and offers the next one at once, with no frame in
// between. The list running empty does not stop the countdown, which is why IsTimer is still true
// at the end.
TEST_F(HouseDestroyerTest, HousesFallOneAtATimeNearestToTheRobotFirst) {
    OpenFinale(10);
    WalkTo(50);
    TheHouse("near").TakeDamage(10);
    EXPECT_EQ(finale->Houses().size(), 2u);
    EXPECT_EQ(Colliders(), (std::vector<bool>{false, true, true}));
    // Measured from where the robot is now: past the middle house, the far
    // one is nearer.
    robotPlayer->GetTransform().SetPosition({0, 0, 78});
    TheHouse("mid").TakeDamage(10);
    EXPECT_TRUE(ColliderOn("far"));
    TheHouse("far").TakeDamage(10);
    EXPECT_TRUE(finale->Houses().empty());
    // Fallen houses keep their colliders and only hide their models.
    EXPECT_EQ(Colliders(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(finale->IsTimer());
}

// Two blows in one frame: the house falls twice, but the finale lists it
// once and a payer that leaves on Died (as target detection does) pays once.
TEST_F(HouseDestroyerTest, AHouseHitTwiceInOneFrameIsPaidAndDroppedOnce) {
    OpenFinale(10);
    WalkTo(50);
    House& near = TheHouse("near");
    int paid = 0;
    struct Payer {
        int* paid;
        // Unsubscribes from inside the event it is handling, so Died must allow its list of
        // subscribers to change while it is being raised. The second blow then finds this payer
        // gone, and 100 is paid, not 200.
        void OnDied(IDamageable& d) {
            *paid += dynamic_cast<House&>(d).Award();
            d.Died.Unsubscribe(this, &Payer::OnDied);
        }
    } payer{&paid};
    near.Died.Subscribe(&payer, &Payer::OnDied);
    near.TakeDamage(10);
    near.TakeDamage(10);
    EXPECT_EQ(paid, 100);
    EXPECT_EQ(finale->Houses().size(), 2u);
    // The collider of "far" being still off shows that the second fall did not move the offer on
    // past "mid".
    EXPECT_EQ(Colliders(), (std::vector<bool>{false, true, true}));
}

// After the entry 0.75 s are left, and three frames bring that to exactly 0 with the timer still
// running. Only the fourth ends it: Won comes first, then LevelWon, and the current level is 2.
// Four further frames prove that the win is not raised again.
TEST_F(HouseDestroyerTest, TheWinComesTheFrameAfterTheTimeRunsOutEvenWithEveryHouseDown) {
    OpenFinale(1);
    WalkTo(50);  // 0.75 s left
    for (const char* id : {"near", "mid", "far"}) TheHouse(id).TakeDamage(10);
    Frames(3);
    EXPECT_FLOAT_EQ(finale->TimeLeft(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(finale->IsTimer());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Won", "LevelWon"}));
    EXPECT_FALSE(finale->IsTimer());
    EXPECT_FALSE(Bar().GetGameObject().ActiveSelf());
    EXPECT_EQ(game->CurrentLevel(), 2);
    Frames(4);
    EXPECT_EQ(calls.size(), 2u);
}

// With 0.5 s the entry leaves 0.25, one frame reaches 0 and the next one wins. The fallen house
// stays active as an object, since its ruin has taken over from the model, while the two still
// standing are switched off whole.
TEST_F(HouseDestroyerTest, WhatStillStandsAtTheEndDisappears) {
    OpenFinale(0.5f);
    WalkTo(50);
    TheHouse("near").TakeDamage(10);
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Won", "LevelWon"}));
    EXPECT_TRUE(TheHouse("near").GetGameObject().ActiveSelf());
    EXPECT_FALSE(TheHouse("mid").GetGameObject().ActiveSelf());
    EXPECT_FALSE(TheHouse("far").GetGameObject().ActiveSelf());
}

// Eight frames bring 9.75 down to 7.75. The walk to z 40 takes the robot out of the trigger, which
// reaches from 49 to 51, so the return is a fresh entry and the time starts again from 10, less
// the entry frame.
TEST_F(HouseDestroyerTest, ASecondEntryWhileCountingRestartsTheCountdown) {
    OpenFinale(10);
    WalkTo(50);
    Frames(8);
    WalkTo(40);
    WalkTo(50);
    EXPECT_FLOAT_EQ(finale->TimeLeft(), 9.75f);
}

struct RocketCase {
    int level;
    bool shown;
};

void PrintTo(const RocketCase& c, std::ostream* os) { *os << "level " << c.level; }

// The base fixture is already a googletest Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FinaleRocketButtonTest : public HouseDestroyerTest,
                               public ::testing::WithParamInterface<RocketCase> {};

// The level has to be in the store before OpenFinale loads the Game. Levels 1 and 2 keep the
// button hidden, and 3 is the first to show it.
TEST_P(FinaleRocketButtonTest, TheRocketButtonComesPastTheSecondLevel) {
    Store().SetInt(Game::CURRENT_LEVEL_ID, GetParam().level);
    OpenFinale(10);
    WalkTo(50);
    EXPECT_EQ(Rockets().ActiveSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, FinaleRocketButtonTest,
                         ::testing::Values(RocketCase{1, false}, RocketCase{2, false},
                                           RocketCase{3, true}, RocketCase{9, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // text from PrintTo, with its space, can't be used here.
                             return "Level" + std::to_string(info.param.level);
                         });

// Both houses are 4 to the side and 10 ahead, a squared distance of 116 each, so only the order in
// _houses can decide, and "right" comes first. The finale here has no slider, game or button and
// must work without them. OpenFinale is not used, so the finale and game pointers stay null.
TEST_F(HouseDestroyerTest, OfTwoEquallyNearHousesTheFirstListedIsOfferedFirst) {
    OpenLevel(R"(
      {"id": "right", "name": "Right", "position": [4, 0, 60], "components": [
         {"type": "House", "_health": 10, "_brokenHouse": {"template": "templates/Ruin.json"},
          "_model": {"object": "right_model"}}, {"type": "BoxCollider", "size": [2, 2, 2]}],
       "children": [{"id": "right_model", "name": "Model"}]},
      {"id": "left", "name": "Left", "position": [-4, 0, 60], "components": [
         {"type": "House", "_health": 10, "_brokenHouse": {"template": "templates/Ruin.json"},
          "_model": {"object": "left_model"}}, {"type": "BoxCollider", "size": [2, 2, 2]}],
       "children": [{"id": "left_model", "name": "Model"}]},
      {"id": "finale", "name": "Finale", "position": [0, 0, 50], "components": [
         {"type": "HouseDestroyer", "_time": 10, "_houses": [{"object": "right"}, {"object": "left"}]},
         {"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 2]}]})");
    Frames(1);
    WalkTo(50);
    EXPECT_TRUE(TheHouse("Right").GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(TheHouse("Left").GetComponent<Collider>()->Enabled());
}

}  // namespace
}  // namespace lf
