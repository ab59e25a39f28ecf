/*
 * Checks the boot sequence: loading scene 0 must report the game start once and then open the
 * scene for the saved level. The report has to come before the level scene wakes, which a check
 * made afterwards could not tell. A probe component placed in scene 1 therefore looks at the
 * outbox during its own Awake and keeps the answer for the test to read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/core/LevelFixture.h"
#include "game/core/StartScene.h"

namespace lf {

// Sits in a level scene and notes, as the scene wakes, whether the game
// start has been reported already.
class BootOrderProbe : public Behaviour {
public:
    void Awake() override {
        const auto records = GetEngine().Find<AnalyticsClient>()->Outbox();
        reportedBefore = std::any_of(records.begin(), records.end(),
                                     [](const OutboxRecord& r) { return r.name == "game_start"; });
    }
    bool reportedBefore = false;
};
// Makes the type name usable in scene JSON, as s1.json does below.
LF_REGISTER_COMPONENT(BootOrderProbe);

namespace {

// Game gets no _player, since no level is played here.
const char* const BOOT_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"}},
     {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4, "_maxCircledLevel": 10},
     {"type": "Wallet"},
     {"type": "AnalyticsReporter", "_wallet": {"object": "game", "component": "Wallet"}}]},
  {"id": "start", "name": "Start", "components": [
     {"type": "StartScene", "_game": {"object": "game"}, "_sceneChanger": {"object": "game"},
      "_analyticsReporter": {"object": "game"}}]}
]})";

class StartSceneTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        content.Write("scenes/s1.json", R"({"objects": [
          {"name": "Probe", "components": [{"type": "BootOrderProbe"}]}]})");
        // Both files replace empty scenes from the base fixture, so its SetUp has to run first.
        content.Write("scenes/s0.json", BOOT_SCENE);
    }
    // Counts instead of searching, so a start reported twice fails.
    int GameStarts() {
        const auto records = client->Outbox();
        return static_cast<int>(std::count_if(
            records.begin(), records.end(), [](const auto& r) { return r.name == "game_start"; }));
    }
};

TEST_F(StartSceneTest, EmptyStoreReportsTheStartThenOpensLevelOne) {
    ASSERT_TRUE(engine->Get<SceneManager>().LoadNow(0));
    // The first frame reports the start and the second completes the scene change.
    Frames(1);
    EXPECT_EQ(GameStarts(), 1);
    Frames(1);
    ASSERT_EQ(ActiveIndex(), 1);
    EXPECT_TRUE(Find<BootOrderProbe>("Probe").reportedBefore);
}

TEST_F(StartSceneTest, LevelBeyondTheAuthoredOnesOpensItsPlaceInTheBand) {
    Store().SetInt("CurrentLevelID", 23);
    ASSERT_TRUE(engine->Get<SceneManager>().LoadNow(0));
    Frames(2);
    // 4 + (23 - 4) % 7 = 9. Used directly as an index, 23 would lie beyond the 12 scenes in the
    // build list.
    EXPECT_EQ(ActiveIndex(), 9);
    EXPECT_EQ(GameStarts(), 1);
}

}  // namespace
}  // namespace lf
