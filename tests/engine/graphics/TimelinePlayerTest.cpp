/*
 * Drives a TimelinePlayer by hand with Tick, so poses can be checked at exact times. The fixture
 * gives the player a target and two keys and counts its Finished events; its tests then play, stop
 * and run out that timeline. A separate test goes through SceneLoader, writing a small scene to
 * temporary content and comparing the loader's error text word for word, so rewording such a
 * message means changing it here too.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/TimelinePlayer.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {
namespace {

class TimelinePlayerTest : public testing::Test {
protected:
    // Members initialise in this order, and each reference below is taken from an object made
    // above it, so the order must stay.
    Engine engine{EngineOptions{.echoLog = false}};
    Scene& scene = engine.CreateScene("Test");
    Transform& target = scene.CreateObject("Menu Camera").GetTransform();
    TimelinePlayer& player = scene.CreateObject("Sequence").AddComponent<TimelinePlayer>();
    int finished = 0;

    void SetUp() override {
        player.SetTarget(&target);
        // The keys span one second but the timeline lasts two, which leaves a second in which the
        // last pose is held.
        player.SetKeys(
            {{0, {0, 0, 0}, Quaternion::Identity()}, {1, {10, 0, 0}, Quaternion::Euler(0, 90, 0)}},
            2);
        player.Finished.Subscribe([this] { ++finished; });
    }
};

TEST_F(TimelinePlayerTest, PlayMovesTheTargetThroughTheKeysForItsDuration) {
    EXPECT_FLOAT_EQ(player.Duration(), 2);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    // Quarter seconds add up exactly in binary floating point, so eight ticks reach 2 s with no
    // rounding. After two, t is 0.5: x is 5 and the yaw 45.
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_TRUE(Approximately(target.Position(), {5, 0, 0}));
    EXPECT_NEAR(target.EulerAngles().y, 45, 1e-3f);
    for (int i = 0; i < 5; ++i) engine.Tick(0.25f);  // 1.75 s: holding the last key
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(Approximately(target.Position(), {10, 0, 0}));
    engine.Tick(0.25f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.CurrentTime(), 2);
    // One tick past the end shows that Finished is not raised again.
    engine.Tick(0.25f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimelinePlayerTest, StopHoldsThePoseAndRaisesNothing) {
    player.Play();
    engine.Tick(0.2f);
    player.Stop();
    engine.Tick(0.2f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(Approximately(target.Position(), {2, 0, 0}));
    EXPECT_EQ(finished, 0);
    player.Play();  // starts over
    // No tick has run since Play, so Play itself must apply the first key.
    EXPECT_TRUE(Approximately(target.Position(), {0, 0, 0}));
}

TEST_F(TimelinePlayerTest, ZeroDurationFinishesAtOnce) {
    // A negative duration is stored as 0.
    player.SetKeys({{0, {3, 0, 0}, Quaternion::Identity()}}, -5);
    EXPECT_FLOAT_EQ(player.Duration(), 0);
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Approximately(target.Position(), {3, 0, 0}));
}

TEST(TimelinePlayerLoadTest, AuthoredTimelinesLoadAndBadOnesFailWithOneLine) {
    test::TempContent content;
    const auto load = [&](const std::string& fields) {
        content.Write("scenes/s.json", R"({"objects": [{"id": "cam", "name": "Cam"},
          {"id": "seq", "name": "Menu Sequence", "components": [{"type": "TimelinePlayer",
           "target": {"object": "cam"}, )" +
                                           fields + "}]}]}");
        Engine engine{EngineOptions{content.Root(), 1, false}};
        auto scene = SceneLoader(engine).LoadScene("scenes/s.json");
        // Turns success into a blank result, so one EXPECT_EQ covers both outcomes.
        return scene ? std::string() : scene.Error();
    };
    EXPECT_EQ(
        load(R"("duration": 3, "keys": [{"time": 0, "position": [0, 1, 0], "rotation": [0, 0, 0]},
                      {"time": 3, "position": [0, 1, 5], "rotation": [10, 0, 0]}])"),
        "");
    const std::string where =
        content.Root() + "/scenes/s.json: object \"Menu Sequence\": component \"TimelinePlayer\": ";
    EXPECT_EQ(load(R"("duration": -1)"),
              where +
                  "field \"duration\": a timeline cannot last -1.000000 seconds; it must be 0 "
                  "or more");
    EXPECT_EQ(load(R"("duration": 1, "keys": [{"time": 2}])"),
              where + "field \"keys[0]\": time 2.000000 is outside 0 to 1.000000 seconds");
}

}  // namespace
}  // namespace lf
