// Boots the real content headless, the way the game starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "support/TestServices.h"

namespace lf {
namespace {

// Each test gets a new engine, and Boot is left to the test so that it can change the store first.
class BootScenario : public ::testing::Test {
protected:
    // The services are in place before anything loads, so events sent during the boot reach this
    // outbox.
    void SetUp() override { client = &test::ProvideTestServices(engine).analytics; }
    // Loads scene 0 and runs three frames, in which the boot scene hands over to a level. A failed
    // ASSERT here leaves only this helper; the test itself carries on.
    void Boot() {
        auto boot = engine.Get<SceneManager>().LoadNow(0);
        ASSERT_TRUE(boot) << boot.Error();
        for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60);
    }
    // Returns copies in outbox order, leaving out records of other kinds that share the name.
    std::vector<OutboxRecord> Events(const std::string& name) {
        std::vector<OutboxRecord> out;
        for (const OutboxRecord& r : client->Outbox())
            if (r.kind == OutboxKind::Event && r.name == name) out.push_back(r);
        return out;
    }

    Engine engine{EngineOptions{"content", 1, false}};
    AnalyticsClient* client = nullptr;
};

TEST_F(BootScenario, EmptyStoreReportsTheFirstStartAndOpensLevelOne) {
    Boot();
    const auto starts = Events("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].properties, (PropertyMap{{"count", 1}}));
    EXPECT_EQ(engine.Get<SceneManager>().ActiveSceneBuildIndex(), 1);
    // The default of 0 differs from the expected 1, so a value that was never stored would fail.
    EXPECT_EQ(engine.Get<KeyValueStore>().GetInt("SessionID", 0), 1);
}

TEST_F(BootScenario, TheOpenedLevelReportsItsStart) {
    Boot();
    Game* game = engine.ActiveScene()->FindObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    game->StartLevel();
    const auto starts = Events("level_start");
    // No frame runs after StartLevel, so the event is recorded during the call.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].properties, (PropertyMap{{"level", 1}}));
}

TEST_F(BootScenario, SavedLevelPastTheAuthoredOnesOpensASceneOfTheBand) {
    const int levels = engine.Get<SceneManager>().SceneCountInBuildSettings() - 1;
    // Has to be stored before Boot, which chooses the level from it. With 10 level scenes the
    // saved level would be 11, and the scene opened must still lie between 1 and 10.
    engine.Get<KeyValueStore>().SetInt("CurrentLevelID", levels + 1);
    Boot();
    const int index = engine.Get<SceneManager>().ActiveSceneBuildIndex();
    EXPECT_GE(index, 1);
    EXPECT_LE(index, levels);
}

}  // namespace
}  // namespace lf
