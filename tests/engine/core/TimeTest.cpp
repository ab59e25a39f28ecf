/*
 * Checks how the engine turns frame times into game time and fixed physics steps. Tick adds the
 * scaled frame time to an accumulator and runs a 0.02 s step for each full one it holds, carrying
 * the rest into later frames. The tests read the results from the clock and from probe hooks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/core/Routine.h"

namespace lf::test {
namespace {

struct StepCase {
    const char* name;
    float dt;
    float timeScale;
    std::vector<int> steps;  // fixed steps in each frame
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class CoreTimeSteps : public EngineFixture, public testing::WithParamInterface<StepCase> {};

TEST_P(CoreTimeSteps, FollowTheAccumulator) {
    const StepCase& c = GetParam();
    engine.GetTime().SetTimeScale(c.timeScale);
    int fixedUpdates = 0;
    MakeProbe("p", {{Moment::FixedUpdate, [&](Probe&) { ++fixedUpdates; }}});
    std::vector<int> steps;
    int total = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // The counter is a running total, so each frame's steps are the difference across the
        // tick.
        const auto before = engine.GetTime().PhysicsStepCount();
        engine.Tick(c.dt);
        steps.push_back(static_cast<int>(engine.GetTime().PhysicsStepCount() - before));
        total += steps.back();
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(fixedUpdates, total);
}

// At 0.05 a frame runs two steps and keeps 0.01, so the next has 0.06 and runs three. Half speed
// adds 0.025 a frame and reaches an extra step every fourth one. The stalled frames make 16 + 17 +
// 17 = 50 steps, one second in all, so each is cut to about a third of a second.
INSTANTIATE_TEST_SUITE_P(
    Frames, CoreTimeSteps,
    testing::Values(StepCase{"OneStepAFrame", 0.02f, 1, {1, 1, 1, 1, 1, 1}},
                    StepCase{"FiveHundredths", 0.05f, 1, {2, 3, 2, 3, 2, 3, 2, 3}},
                    StepCase{"Hundredths", 0.01f, 1, {0, 1, 0, 1, 0, 1}},
                    StepCase{"SixtyFps", 1.0f / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
                    StepCase{"HalfSpeed", 0.05f, 0.5f, {1, 1, 1, 2, 1, 1, 1, 2}},
                    StepCase{"Paused", 0.05f, 0, {0, 0, 0}},
                    StepCase{"StallIsCapped", 1.0f, 1, {16, 17, 17}}),
    [](const auto& info) { return std::string(info.param.name); });

using CoreTime = EngineFixture;

TEST_F(CoreTime, DeltaTimeIsScaledAndIsTheFixedStepInsideOne) {
    Time& time = engine.GetTime();
    time.SetTimeScale(0.5f);
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
    MakeProbe("p", {{Moment::FixedUpdate, [&](Probe&) { fixedDeltas.push_back(time.DeltaTime()); }},
                    {Moment::Update, [&](Probe&) { frameDeltas.push_back(time.DeltaTime()); }}});
    engine.Tick(0.1f);
    EXPECT_EQ(fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(frameDeltas, (std::vector<float>{0.05f}));
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(time.TimeSinceStart(), 0.1f);
    EXPECT_FLOAT_EQ(time.UnscaledTimeSinceStart(), 0.2f);
    EXPECT_EQ(time.FrameCount(), 2);
    // 0.05 of game time a tick: two steps with 0.01 over, then three from 0.06.
    EXPECT_EQ(time.PhysicsStepCount(), 5);
}

TEST_F(CoreTime, NegativeTimeScaleAndFrameTimeCountAsZero) {
    Time& time = engine.GetTime();
    time.SetTimeScale(-2);
    EXPECT_EQ(time.TimeScale(), 0);
    // Back to 1, so that the zeros below come from the negative frame time and not from the scale.
    time.SetTimeScale(1);
    engine.Tick(-1);
    EXPECT_EQ(time.DeltaTime(), 0);
    EXPECT_EQ(time.TimeSinceStart(), 0);
}

TEST_F(CoreTime, TimeScaleSurvivesSceneChanges) {
    engine.GetTime().SetTimeScale(0.5f);
    engine.Tick(0.02f);
    engine.CreateScene("Next");
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.5f);
    engine.SetActiveScene(std::make_unique<Scene>(engine, "Third", 2));
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.5f);
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 2);
    // And still governs the steps: 0.02 s of game time needs two frames.
    const auto before = engine.GetTime().PhysicsStepCount();
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    // 0.01 of game time a frame gives one step in two frames, whether or not the 0.01 from before
    // the scene changes was kept.
    EXPECT_EQ(engine.GetTime().PhysicsStepCount() - before, 1);
}

TEST_F(CoreTime, TwoEnginesKeepTheirOwnTime) {
    Engine other(EngineOptions{.echoLog = false});
    other.GetTime().SetTimeScale(0.25f);
    other.Tick(0.1f);
    EXPECT_EQ(engine.GetTime().TimeScale(), 1);
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
}

}  // namespace
}  // namespace lf::test
