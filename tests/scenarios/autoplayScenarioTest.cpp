// The bot plays the authored levels in order from an empty store, keeping
// what it earns and buys from level to level, and wins each within two tries;
// then five more levels, which the game maps into its circled band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "support/TestServices.h"
#include "tools/autoplay/Autoplay.h"

namespace lf {
namespace {

constexpr int TRIES = 2;
constexpr int BAND_LEVELS = 5;

TEST(AutoplayScenario, TheBotWinsEveryLevelWithinTwoTriesThenFiveIntoTheBand) {
    Engine engine{EngineOptions{"content", 7, false}};
    const test::TestServices services = test::ProvideTestServices(engine);
    // Level scenes are every build index after the boot scene.
    const int authored = engine.Get<SceneManager>().SceneCountInBuildSettings() - 1;
    ASSERT_GE(authored, 1);

    Autoplay bot(engine);
    std::string played;
    std::vector<LevelReport> reports;
    bot.onReport = [&](const LevelReport& r) {
        reports.push_back(r);
        played += r.Line() + "\n";
    };
    for (int level = 1; level <= authored + BAND_LEVELS; ++level) {
        const std::size_t before = reports.size();
        ASSERT_TRUE(bot.Play(level, level, TRIES)) << played;
        // The win moved the saved level on.
        EXPECT_EQ(services.store.GetInt(Game::CURRENT_LEVEL_ID, 1), level + 1);
        for (std::size_t i = before; i < reports.size(); ++i) {
            const LevelReport& r = reports[i];
            if (level <= authored)
                EXPECT_EQ(r.scene, level) << r.Line();
            else
                EXPECT_TRUE(r.scene >= 1 && r.scene <= authored) << r.Line();
            EXPECT_TRUE(r.why.empty()) << r.Line();
        }
        const LevelReport& won = reports.back();
        EXPECT_GT(won.seconds, 0) << won.Line();
        EXPECT_GT(won.health, 0) << won.Line();
    }
}

}  // namespace
}  // namespace lf
