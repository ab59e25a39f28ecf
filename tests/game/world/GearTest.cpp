/*
 * Checks what a gear does for the robot that walks into it: how much it heals, whether it is
 * collected and how many points the label shows. The healing sum is tested alone through
 * Gear::HealAmount with a table of cases. The other tests open a level with three gears in a row,
 * walk the robot along z and read the health, the label and the logged health events. Whether the
 * robot carries a GearsCollector is the choice that decides if a gear is taken or only heals.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/world/Gear.h"
#include "game/world/GearView.h"
#include "game/world/GearsCollector.h"
#include "game/world/WorldFixture.h"

namespace lf {
namespace {

// One row for HealAmount: the gear's amount, the robot's current health, the health it started
// with, and the expected result. The result is the amount capped by what is missing, so 30 at 80
// of 100 gives 20.
struct HealCase {
    const char* name;
    int amount, current, start, healed;
};

// Found by googletest through the namespace of HealCase, so it has to stay in the same one. A
// failing case then prints its name instead of raw bytes.
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class GearHealTest : public ::testing::TestWithParam<HealCase> {};

// The last row has a start value below the current health: 0 - 140 is negative, and the result
// must be 0 and not a loss of health.
TEST_P(GearHealTest, HealsUpToTheStartValueAndNeverHurts) {
    const HealCase& c = GetParam();
    EXPECT_EQ(Gear::HealAmount(c.amount, c.current, c.start), c.healed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GearHealTest,
    ::testing::Values(HealCase{"CappedAtFull", 30, 80, 100, 20}, HealCase{"Whole", 30, 50, 100, 30},
                      HealCase{"ExactlyToFull", 30, 70, 100, 30},
                      HealCase{"AtFull", 30, 100, 100, 0},
                      // Before the level records the health its start value is 0.
                      HealCase{"AboveTheStart", 30, 140, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class GearTest : public test::WorldFixture {
protected:
    // Takes the JSON of the robot's extra component. An empty string means no collector, and then
    // the GearView gets a null reference, since there is nothing on the robot for it to point at.
    void OpenGears(const std::string& robot) {
        std::string gears;
        // Gears stand at z 10, 20 and 30, each healing 30. With a trigger radius of 0.5 they lie
        // far enough apart for one WalkTo to touch only one of them.
        for (int i = 0; i < 3; ++i)
            gears += std::string(i ? ", " : "") + R"({"id": "gear)" + std::to_string(i) +
                     R"(", "name": "Gear)" + std::to_string(i) + R"(", "position": [0, 0, )" +
                     std::to_string(10 * (i + 1)) + R"(], "components": [
                 {"type": "Gear", "_health": 30, "_pickUpEffect": {"template": "templates/Sparkle.json"}},
                 {"type": "SphereCollider", "isTrigger": true, "radius": 0.5}]})";
        OpenLevel(gears + R"(,
          {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"id": "points", "name": "Points", "components": [
                {"type": "RectTransform"}, {"type": "Text", "text": "?"},
                {"type": "GearView", "_text": {"object": "points"}, "_gearsCollector": )" +
                      std::string(robot.empty() ? "null" : R"({"object": "robot"})") + "}]}]}",
                  robot);
        // Health has to be added before StartLevel, which records it as the start value that caps
        // later healing. The subscriptions follow last, so this setup leaves nothing in calls.
        robotPlayer->Health().AddHealth(100);
        robotPlayer->StartLevel();
        robotPlayer->Health().HealthChanged.Subscribe(
            [this](int v) { calls.push_back("HealthChanged " + std::to_string(v)); });
        robotPlayer->Health().Healed.Subscribe([this] { calls.push_back("Healed"); });
    }
    GameObject& TheGear(int i) { return *engine->ActiveScene()->Find("Gear" + std::to_string(i)); }
    std::string Label() { return Find<Text>("Canvas/Points").GetText(); }

    // Health events in the order they were raised, with the new value in the text, so one
    // comparison checks value, order and count.
    std::vector<std::string> calls;
};

// The damage leaves 80, so the gear's 30 is capped at 20 and the health ends at 100. Clearing
// calls after the damage keeps only the events of the pickup. The effect must appear once, at the
// gear's own place.
TEST_F(GearTest, APickedGearCountsVanishesWithItsEffectAndHeals) {
    OpenGears(R"({"type": "GearsCollector"})");
    EXPECT_EQ(Label(), "0");
    robotPlayer->TakeDamage(20);
    calls.clear();
    WalkTo(10);
    EXPECT_EQ(Find<GearsCollector>("Robot").CurrentGearsNumber(), 1);
    EXPECT_FALSE(TheGear(0).ActiveSelf());
    const auto sparkles = Copies("Sparkle");
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->GetTransform().Position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(calls, (std::vector<std::string>{"HealthChanged 100", "Healed"}));
}

// Every gear plays the healing effect, even on a robot that is already full.
TEST_F(GearTest, AtFullHealthAGearHealsNothingButStillSaysSo) {
    OpenGears(R"({"type": "GearsCollector"})");
    WalkTo(10);
    EXPECT_EQ(robotPlayer->Health().Value(), 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"HealthChanged 100", "Healed"}));
}

// Each gear is worth 100 times its number in the row: 100, then 200 more for 300, then 300 more
// for 600. The label is read right after each walk, so it has to be up to date by then.
TEST_F(GearTest, GearPointsGrowByTheRunningCount) {
    OpenGears(R"({"type": "GearsCollector"})");
    std::vector<std::string> labels;
    for (float z : {10.0f, 20.0f, 30.0f}) {
        WalkTo(z);
        labels.push_back(Label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"100", "300", "600"}));
    EXPECT_EQ(Find<GearView>("Canvas/Points").Points(), 600);
}

// Healing does not depend on collecting: 50 + 30 = 80, while the gear stays active, no effect is
// made and the label keeps its 0.
TEST_F(GearTest, ARobotWithoutACollectorIsHealedButLeavesTheGear) {
    OpenGears("");
    robotPlayer->TakeDamage(50);
    WalkTo(10);
    EXPECT_EQ(robotPlayer->Health().Value(), 80);
    EXPECT_TRUE(TheGear(0).ActiveSelf());
    EXPECT_TRUE(Copies("Sparkle").empty());
    EXPECT_EQ(Label(), "0");
}

}  // namespace
}  // namespace lf
