/*
 * Checks the random generator's ranges and repeatability. Float ranges include both ends and
 * accept them in either order, while integer ranges leave out the upper end. The same method name
 * serves both, so the argument types decide which rule applies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace lf {
namespace {

// Seeds whose first draw is the lowest and the highest a float range can
// give (found by search; mt19937's output is fixed by the standard).
constexpr std::uint32_t SEED_FOR_MIN = 5528393u;
constexpr std::uint32_t SEED_FOR_MAX = 22771378u;

struct RangeCase {
    float min;
    float max;
    friend void PrintTo(const RangeCase& c, std::ostream* os) {
        *os << "[" << c.min << ", " << c.max << "]";
    }
};

class CoreRandomFloat : public testing::TestWithParam<RangeCase> {};

TEST_P(CoreRandomFloat, BothEndsCanComeUpExactly) {
    const auto [min, max] = GetParam();
    // A fresh generator for each line: the seeds promise this result for the first draw alone.
    EXPECT_EQ(Random(SEED_FOR_MIN).Range(min, max), min);
    EXPECT_EQ(Random(SEED_FOR_MAX).Range(min, max), max);
}

TEST_P(CoreRandomFloat, ManyDrawsStayInsideAndReachNearBothEnds) {
    const auto [min, max] = GetParam();
    Random random(7);
    // Started at the opposite ends, so that the first draw replaces both.
    float lowest = max;
    float highest = min;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LE(v, max);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // A thousandth of the width: for [0, 1], 100000 draws must go below 0.001 and above 0.999.
    const float nearEnd = (max - min) * 1e-3f;
    EXPECT_LT(lowest, min + nearEnd);
    EXPECT_GT(highest, max - nearEnd);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CoreRandomFloat,
                         testing::Values(RangeCase{0, 1}, RangeCase{-1.3f, 2.7f},
                                         RangeCase{-0.3f, 0.1f}, RangeCase{0.7f, 0.9f},
                                         RangeCase{-5, -2}, RangeCase{1e-3f, 1e4f}));

TEST(CoreRandom, FloatRangeOfOnePointAndSwappedEnds) {
    Random random(1);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Range(3.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
    }
    const float v = random.Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
}

TEST(CoreRandom, IntRangeNeverReturnsMaxButReturnsEveryOtherValue) {
    Random random(11);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Range(4, 5), 4);
    // An empty or reversed range gives back its first argument; nothing is swapped here, unlike
    // with floats.
    EXPECT_EQ(random.Range(6, 6), 6);
    EXPECT_EQ(random.Range(6, 2), 6);
}

TEST(CoreRandom, TheSameSeedGivesTheSameDraws) {
    Random a(42);
    Random b(3);
    // Reseeding wipes out the start from 3.
    b.Seed(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));

    // Each engine draws from its own generator, seeded from its options.
    Engine first(EngineOptions{.seed = 9, .echoLog = false});
    Engine second(EngineOptions{.seed = 9, .echoLog = false});
    const float v = first.GetRandom().Value();
    // A shared generator would have moved on after the first engine's draw and would give a
    // different value here; the next line shows that draws do advance.
    EXPECT_EQ(second.GetRandom().Value(), v);
    EXPECT_NE(first.GetRandom().Value(), v);
}

}  // namespace
}  // namespace lf
