#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "game/core/LevelFixture.h"
#include "game/core/SceneChanger.h"

namespace lf {
namespace {

struct Mapping {
    int total, min, max, level, buildIndex;
};

// "Total10Band4To10Level11": the case's inputs, so every name is its own.
std::string Name(const Mapping& m) {
    return "Total" + std::to_string(m.total) + "Band" + std::to_string(m.min) + "To" +
           std::to_string(m.max) + "Level" + std::to_string(m.level);
}
void PrintTo(const Mapping& m, std::ostream* os) { *os << Name(m); }

class SceneForLevel : public ::testing::TestWithParam<Mapping> {};

TEST_P(SceneForLevel, MapsIntoTheCircledBand) {
    const Mapping& m = GetParam();
    EXPECT_EQ(SceneChanger::PickSceneNumber(m.level, m.total, m.min, m.max), m.buildIndex)
        << "level " << m.level << " with T=" << m.total << " A=" << m.min << " B=" << m.max;
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneForLevel,
                         ::testing::Values(
                             // The band ends at the last authored level: the cycle restarts at A.
                             Mapping{10, 4, 10, 1, 1}, Mapping{10, 4, 10, 7, 7},
                             Mapping{10, 4, 10, 10, 10}, Mapping{10, 4, 10, 11, 4},
                             Mapping{10, 4, 10, 12, 5}, Mapping{10, 4, 10, 13, 6},
                             Mapping{10, 4, 10, 16, 9}, Mapping{10, 4, 10, 17, 10},
                             Mapping{10, 4, 10, 18, 4}, Mapping{10, 4, 10, 25, 4},
                             // The band ends earlier: it is entered part-way.
                             Mapping{10, 3, 8, 11, 5}, Mapping{10, 3, 8, 12, 6},
                             Mapping{10, 3, 8, 16, 4}, Mapping{10, 3, 8, 25, 7},
                             // A one-level band, and a band above the authored levels.
                             Mapping{10, 6, 6, 11, 6}, Mapping{10, 6, 6, 5000, 6},
                             Mapping{3, 5, 7, 4, 5}, Mapping{3, 5, 7, 6, 6},
                             // B below A never leaves A.
                             Mapping{10, 8, 5, 11, 8}, Mapping{10, 8, 5, 99, 8},
                             // Far beyond T: the closed form, without overflow.
                             Mapping{10, 4, 10, 1000000, 4 + (1000000 - 4) % 7},
                             Mapping{10, 4, 10, INT_MAX, 4 + (INT_MAX - 4) % 7}),
                         [](const auto& info) { return Name(info.param); });

class SceneChangerLoad : public test::LevelFixture {};

TEST_F(SceneChangerLoad, LoadLevelOpensTheMappedSceneAtTheNextFrame) {
    Open(test::LEVEL_SCENE);
    Find<SceneChanger>("Game").LoadLevel(12);
    EXPECT_EQ(ActiveIndex(), -1);
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 5);
}

}  // namespace
}  // namespace lf
