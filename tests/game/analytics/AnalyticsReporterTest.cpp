/*
 * Checks what AnalyticsReporter puts in the analytics client's outbox and in the saved
 * registration keys. A test launches the game by opening the scene and calling GameStart, then
 * acts on Game or Wallet, whose events the reporter turns into records. Records are flattened to
 * short strings and compared as whole lists, so order, names and values all count. Store, client
 * and calendar belong to the engine and outlive a scene, which lets a second launch in one test
 * stand for a later session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Calendar.h"
#include "support/ScopedEnv.h"
#include "game/analytics/AnalyticsReporter.h"
#include "game/core/Game.h"
#include "game/core/LevelFixture.h"
#include "game/garage/Wallet.h"
#include "game/player/Player.h"

namespace lf {
namespace {

const char* const REPORTER_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"},
      "_player": {"object": "robot", "component": "Player"}},
     {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4, "_maxCircledLevel": 10},
     {"type": "Wallet"},
     {"type": "AnalyticsReporter", "_wallet": {"object": "game", "component": "Wallet"}}]},
  {"id": "robot", "name": "Robot", "components": [{"type": "Player"}]}
]})";

// Shared by the environment setting and the log check, so both use the same text.
const std::string KEY = "0123456789abcdef0123456789abcdef";

// Strings are quoted and integers are not, so a number sent as text fails the comparison. A value
// of another type makes std::get throw.
std::string Describe(const PropertyValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    return "\"" + std::get<std::string>(v) + "\"";
}

std::string Describe(const OutboxRecord& r) {
    switch (r.kind) {
        case OutboxKind::SetOnceUserProperty:
            return "once " + r.name + "=" + Describe(r.value);
        case OutboxKind::UserProperty:
            return "user " + r.name + "=" + Describe(r.value);
        // Events leave the switch because they carry a property list instead of a single value.
        case OutboxKind::Event:
            break;
    }
    std::string s = "event " + r.name;
    // Properties appear in the order the record yields them, so the expected strings fix that
    // order too.
    for (const auto& [name, value] : r.properties) s += " " + name + "=" + Describe(value);
    return s;
}

class AnalyticsReporterTest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The engine takes ownership; the fixture keeps a plain pointer to move the clock between
        // launches.
        calendar = &engine->Provide(std::make_unique<Calendar>(*DateLocale::Preset("en-US")));
        calendar->SetNow(DateTime{2024, 3, 1, 14, 5, 9});
    }
    // One launch: a fresh scene, so a fresh reporter, and its game start.
    void Launch() {
        // The order matters: Find searches the active scene, so the pointers must be fetched again
        // after each Open. `seen` is taken before GameStart so that the start's own records count
        // as new.
        Open(REPORTER_SCENE);
        reporter = &Find<AnalyticsReporter>("Game");
        game = &Find<Game>("Game");
        seen = client->Outbox().size();
        reporter->GameStart();
    }
    // What was reported since the last launch or read.
    std::vector<std::string> Reported() {
        std::vector<std::string> out;
        const auto records = client->Outbox();
        for (std::size_t i = seen; i < records.size(); ++i) out.push_back(Describe(records[i]));
        // Moving the mark makes each call return only newer records; a bare Reported() call
        // therefore discards what came before.
        seen = records.size();
        return out;
    }

    // As a member it is constructed before SetUp runs, so the setting is in place when the engine
    // and its services are created.
    ScopedEnv key{"LIMBFORGE_ANALYTICS_KEY", KEY};
    Calendar* calendar = nullptr;
    AnalyticsReporter* reporter = nullptr;
    Game* game = nullptr;
    std::size_t seen = 0;
};

// The clock reads 14:05:09, but the full date is saved as midnight of that day. The short form is
// day first, the full form month first.
TEST_F(AnalyticsReporterTest, FirstLaunchRegistersTheDay) {
    Launch();
    EXPECT_EQ(Reported(),
              (std::vector<std::string>{"once reg_day=\"01/03/24\"", "user session_count=1",
                                        "user days_in_game=0", "user current_soft=0",
                                        "event game_start count=1"}));
    EXPECT_EQ(Store().GetString("RegDaySave", ""), "01/03/24");
    EXPECT_EQ(Store().GetString("RegDaySaveFull", ""), "3/1/2024 12:00:00 AM");
    EXPECT_EQ(Store().GetInt("RegDayCounter", 0), 100);
    EXPECT_EQ(Store().GetInt("SessionID", 0), 1);
}

// Days count from the saved midnight: 1 March 00:00 to 12 March 08:00 is 11 full days. Counting
// from the launch time of 14:05:09 would give only 10. The registration day is not sent or written
// again.
TEST_F(AnalyticsReporterTest, LaterLaunchCountsTheSessionAndTheDays) {
    Launch();
    Store().SetInt("Balance", 340);
    calendar->SetNow(DateTime{2024, 3, 12, 8, 0, 0});
    Launch();
    EXPECT_EQ(Reported(),
              (std::vector<std::string>{"user session_count=2", "user days_in_game=11",
                                        "user current_soft=340", "event game_start count=2"}));
    EXPECT_EQ(Store().GetString("RegDaySave", ""), "01/03/24");
}

// A first launch at level 3 writes no registration keys, so a launch a month later still reports 0
// days while the session count goes on rising.
TEST_F(AnalyticsReporterTest, PlayerPastLevelOneIsNotRegistered) {
    Store().SetInt("CurrentLevelID", 3);
    Launch();
    calendar->SetNow(DateTime{2024, 4, 1, 8, 0, 0});
    Launch();
    EXPECT_EQ(Reported(),
              (std::vector<std::string>{"user session_count=2", "user days_in_game=0",
                                        "user current_soft=0", "event game_start count=2"}));
    EXPECT_FALSE(Store().HasKey("RegDayCounter"));
    EXPECT_FALSE(Store().HasKey("RegDaySaveFull"));
}

TEST_F(AnalyticsReporterTest, UnreadableRegistrationDateReportsZeroDaysAndGoesOn) {
    // The counter marks the player as registered. Without it, this level one launch would register
    // afresh and replace the bad date.
    Store().SetInt("RegDayCounter", 100);
    Store().SetString("RegDaySaveFull", "01.03.2024 14:05:09");
    Launch();
    EXPECT_EQ(Reported(),
              (std::vector<std::string>{"user session_count=1", "user days_in_game=0",
                                        "user current_soft=0", "event game_start count=1"}));
    EXPECT_TRUE(engine->GetLog().Contains("registration date \"01.03.2024 14:05:09\""));
}

// Eleven frames of 0.25 s make 2.75 s, reported as 2. The win is reported with level 4 and then
// advances the store, so the fail and the restart that follow carry level 5. The win also stopped
// the clock, so the fail repeats the same time.
TEST_F(AnalyticsReporterTest, LevelEventsCarryTheLevelAndTheTime) {
    Store().SetInt("CurrentLevelID", 4);
    Launch();
    Reported();
    game->MainMenu();
    game->StartLevel();
    Frames(11);  // 2.75 s
    game->WinGame();
    game->LoseGame();
    game->RestartLevel();
    EXPECT_EQ(Reported(), (std::vector<std::string>{"event main_menu", "event level_start level=4",
                                                    "event level_complete level=4 time_spent=2",
                                                    "event fail level=5 time_spent=2",
                                                    "event restart level=5"}));
}

TEST_F(AnalyticsReporterTest, PurchasesAreReportedAsSoftSpent) {
    Launch();
    Reported();
    Wallet& wallet = Find<Wallet>("Game");
    // Raising the event directly tests the report alone, with no balance or shop involved.
    wallet.Bought.Raise("Shop", "Leg_3", 150);
    wallet.Bought.Raise("Weapon", "BigDrone", 900);
    EXPECT_EQ(Reported(), (std::vector<std::string>{
                              "event soft_spent type=\"Shop\" name=\"Leg_3\" amount=150",
                              "event soft_spent type=\"Weapon\" name=\"BigDrone\" amount=900"}));
}

// Both sources are tried, since the reporter listens to Game and Wallet separately and must drop
// both when disabled.
TEST_F(AnalyticsReporterTest, ADisabledReporterHearsNothing) {
    Launch();
    Reported();
    reporter->SetEnabled(false);
    game->StartLevel();
    Find<Wallet>("Game").Bought.Raise("Shop", "Leg_3", 150);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(AnalyticsReporterTest, TheKeyComesFromTheSettingAndStaysOutOfTheLog) {
    Launch();
    EXPECT_TRUE(client->IsSendingEnabled());
    EXPECT_TRUE(client->IsLoggingEnabled());
    // Searches inside each line, so a key embedded in a longer message is caught as well.
    for (const std::string& line : engine->GetLog().Lines())
        EXPECT_EQ(line.find(KEY), std::string::npos) << line;
}

// Runs without the fixture because that would provide a client. The reporter also has no wallet
// here and must still report the start.
TEST(AnalyticsReporterClient, WithoutAProvidedClientReportsToMemory) {
    test::TempContent content;
    Engine engine(EngineOptions{content.Root(), 1, false});
    engine.Provide(KeyValueStore::InMemory());
    engine.Provide(std::make_unique<Calendar>());
    GameObject& o = engine.CreateScene().CreateObject("Game");
    o.AddComponent<Game>();
    AnalyticsReporter& reporter = o.AddComponent<AnalyticsReporter>();
    reporter.GameStart();
    // Stops the test before the next line dereferences the pointer.
    ASSERT_NE(engine.Find<AnalyticsClient>(), nullptr);
    EXPECT_EQ(engine.Find<AnalyticsClient>()->Outbox().back().name, "game_start");
    EXPECT_TRUE(engine.GetLog().Contains("no client provided"));
}

}  // namespace
}  // namespace lf
