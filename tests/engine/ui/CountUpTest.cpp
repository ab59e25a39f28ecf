#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/ui/CountUp.h"

namespace lf {
namespace {

constexpr float FRAME = 1.0f / 60;

// Frames until the count rests, with every value shown on the way.
std::vector<int> RunOut(CountUp& count, int maxFrames = 600) {
    std::vector<int> shown;
    for (int i = 0; i < maxFrames && count.IsCounting(); ++i)
        if (count.Step(FRAME)) shown.push_back(count.Shown());
    return shown;
}

TEST(CountUp, CountsUpWithinItsDurationAndLandsExactly) {
    CountUp count;
    count.Snap(0);
    count.SetTarget(1234);
    EXPECT_EQ(count.Shown(), 0) << "nothing moves before a frame";
    int frames = 0;
    int last = 0;
    while (count.IsCounting()) {
        count.Step(FRAME);
        EXPECT_GE(count.Shown(), last) << "never runs backwards";
        last = count.Shown();
        ++frames;
    }
    EXPECT_EQ(count.Shown(), 1234);
    // A short count: seen, but never in the way.
    EXPECT_GT(frames, 10);
    EXPECT_LE(frames, static_cast<int>(CountUp::DURATION / FRAME) + 1);
    EXPECT_FALSE(count.Step(FRAME)) << "a count at rest shows no change";
}

TEST(CountUp, ADropCountsDown) {
    CountUp count;
    count.Snap(500);
    count.SetTarget(100);
    const std::vector<int> shown = RunOut(count);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.front(), 500);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]);
    EXPECT_EQ(shown.back(), 100);
}

// A second change during a count runs on from the value on screen, so the
// number never jumps back to where the first count began.
TEST(CountUp, AChangeMidCountRunsOnFromWhatIsShown) {
    CountUp count;
    count.Snap(0);
    count.SetTarget(1000);
    for (int i = 0; i < 6; ++i) count.Step(FRAME);
    const int midway = count.Shown();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1000);
    count.SetTarget(200);
    count.Step(FRAME);
    EXPECT_LE(count.Shown(), midway);
    EXPECT_GE(count.Shown(), 200);
    RunOut(count);
    EXPECT_EQ(count.Shown(), 200);
    // The same target again does not restart a running count.
    count.SetTarget(900);
    count.Step(FRAME * 10);
    const int before = count.Shown();
    count.SetTarget(900);
    count.Step(FRAME);
    EXPECT_GE(count.Shown(), before);
}

TEST(CountUp, NoDurationOrNoChangeShowsAtOnce) {
    CountUp instant(0);
    instant.SetTarget(42);
    EXPECT_EQ(instant.Shown(), 42);
    EXPECT_FALSE(instant.IsCounting());

    CountUp count;
    count.Snap(7);
    count.SetTarget(7);
    EXPECT_FALSE(count.IsCounting());
    count.SetTarget(9);
    count.Snap(3);
    EXPECT_EQ(count.Shown(), 3) << "a snap ends a count";
    EXPECT_FALSE(count.IsCounting());
}

TEST(CountUp, ZeroNegativeAndHugeFramesStillEndExactly) {
    CountUp count;
    count.SetTarget(50);
    EXPECT_FALSE(count.Step(0));
    EXPECT_FALSE(count.Step(-1));
    EXPECT_EQ(count.Shown(), 0);
    count.Step(1000);
    EXPECT_EQ(count.Shown(), 50);
}

TEST(CountUp, TheWholeIntRangeNeitherOverflowsNorMissesTheEnd) {
    CountUp count;
    count.Snap(INT_MIN);
    count.SetTarget(INT_MAX);
    RunOut(count);
    EXPECT_EQ(count.Shown(), INT_MAX);
    count.SetTarget(INT_MIN);
    RunOut(count);
    EXPECT_EQ(count.Shown(), INT_MIN);
}

}  // namespace
}  // namespace lf
