/*
 * Runs AnalyticsClient against an outbox file in a temporary folder, and reads its key and
 * endpoint from a controlled environment and config file. Opening another client on the same path
 * shows what is committed, while a client's own Outbox() also includes its pending records.
 * Records become committed through Flush, an engine tick, a batch reaching AUTO_FLUSH_RECORDS, or
 * the destruction of the client. Clients opened by a fixture share its log, so a check on the
 * number of lines covers all of them together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/AnalyticsClient.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

constexpr const char* VALID_KEY = "0123456789abcdef0123456789abcdef";

class AnalyticsClientTest : public testing::Test {
protected:
    void SetUp() override { _log.SetEcho(false); }

    // Every call opens the same file. While another client lives, the new one acts as a second
    // reader; once that client is destroyed, it plays the next launch.
    std::unique_ptr<AnalyticsClient> Open() {
        return AnalyticsClient::OpenFile(_folder.File("analytics.db"), _log);
    }

    bool LogMentions(std::string_view fragment) const { return _log.Contains(fragment); }

    TempFolder _folder;
    Log _log;
};

// Builds the expected form of an event, whose data sits in its properties. The value slot, used by
// the user property kinds, is filled with 0.
OutboxRecord Event(std::int64_t sequence, std::string name, PropertyMap properties = {}) {
    return {sequence, OutboxKind::Event, std::move(name), std::move(properties), 0};
}

TEST_F(AnalyticsClientTest, TheOutboxKeepsRecordsInOrderAcrossReopening) {
    {
        auto client = Open();
        EXPECT_TRUE(client->IsOutboxPersistent());
        client->LogEvent("main_menu");
        client->LogEvent("soft_spent", {{"type", "Shop"}, {"name", "Arm_2"}, {"amount", 300}});
        client->SetUserProperty("session_count", 3);
        client->SetOnceUserProperty("reg_day", "01/03/24");
        client->LogEvent("level_complete", {{"time_spent", 30}, {"level", 4}});
        client->Flush();
    }
    auto client = Open();
    // One sequence runs through all kinds of record: the events take 1, 2 and 5, and the two user
    // properties between them take 3 and 4.
    const std::vector<OutboxRecord> expected = {
        Event(1, "main_menu"),
        Event(2, "soft_spent", {{"type", "Shop"}, {"name", "Arm_2"}, {"amount", 300}}),
        {3, OutboxKind::UserProperty, "session_count", {}, 3},
        {4, OutboxKind::SetOnceUserProperty, "reg_day", {}, "01/03/24"},
        Event(5, "level_complete", {{"time_spent", 30}, {"level", 4}}),
    };
    EXPECT_EQ(client->Outbox(), expected);

    client->LogEvent("game_start", {{"count", 2}});
    EXPECT_EQ(client->Outbox().back(), Event(6, "game_start", {{"count", 2}}))
        << "numbering goes on after reopening";
}

TEST_F(AnalyticsClientTest, CommittedRecordsOutliveACrash) {
    auto client = Open();
    client->LogEvent("level_start", {{"level", 1}});
    client->Flush();
    client->LogEvent("fail", {{"level", 1}, {"time_spent", 12}});

    // A second reader sees what is in the file now, as a relaunch after a crash would.
    const auto afterCrash = Open()->Outbox();
    ASSERT_EQ(afterCrash.size(), 1u) << "the frame not yet flushed is not committed";
    EXPECT_EQ(afterCrash[0].name, "level_start");
    // Opening and closing the second reader neither committed nor took away the record still
    // pending in the first client.
    EXPECT_EQ(client->PendingCount(), 1u);
}

TEST_F(AnalyticsClientTest, AnEngineCommitsItsClientAtTheEndOfEachFrame) {
    Engine engine(EngineOptions{"content", 1, false});
    // The engine takes over the client, so this reference may be used only while the engine lives.
    AnalyticsClient& client = engine.Provide(Open());
    client.LogEvent("main_menu");
    // The empty outbox before the tick proves that it is the tick, and not LogEvent, that commits
    // the record.
    EXPECT_TRUE(Open()->Outbox().empty());
    engine.Tick(1.0f / 60);
    ASSERT_EQ(Open()->Outbox().size(), 1u);
}

TEST_F(AnalyticsClientTest, ABigBatchIsCommittedWithoutWaitingForFlush) {
    auto client = Open();
    // With a limit of N, levels 0 to N-1 are committed together when the Nth record arrives. The
    // last three, N to N+2, stay pending, so the reader sees N records and the client itself sees
    // N+3.
    for (std::size_t i = 0; i < AnalyticsClient::AUTO_FLUSH_RECORDS + 3; ++i) {
        client->LogEvent("level_start", {{"level", static_cast<int>(i)}});
    }
    const auto committed = Open()->Outbox();
    ASSERT_EQ(committed.size(), AnalyticsClient::AUTO_FLUSH_RECORDS);
    EXPECT_EQ(committed.back().properties,
              (PropertyMap{{"level", static_cast<int>(AnalyticsClient::AUTO_FLUSH_RECORDS) - 1}}));
    EXPECT_EQ(client->Outbox().size(), AnalyticsClient::AUTO_FLUSH_RECORDS + 3);
}

TEST_F(AnalyticsClientTest, SetOnceKeepsTheFirstValueAcrossLaunches) {
    {
        auto client = Open();
        client->SetOnceUserProperty("reg_day", "01/03/24");
        // The first value is not in the file yet, so the check for an earlier value has to look at
        // pending records too.
        client->SetOnceUserProperty("reg_day", "02/03/24");  // same frame, not yet committed
        client->Flush();
    }
    {
        auto client = Open();
        // Here the earlier value was committed by a previous client, so it has to be found in the
        // file.
        client->SetOnceUserProperty("reg_day", "05/04/24");
        // There is no Flush after this: leaving the scope destroys the client, and that commits
        // the record the reader below expects.
        client->SetOnceUserProperty("first_limb", "Leg_1");
    }
    std::vector<std::pair<std::string, PropertyValue>> once;
    for (const auto& record : Open()->Outbox()) {
        if (record.kind == OutboxKind::SetOnceUserProperty)
            once.emplace_back(record.name, record.value);
    }
    const std::vector<std::pair<std::string, PropertyValue>> expected = {{"reg_day", "01/03/24"},
                                                                         {"first_limb", "Leg_1"}};
    EXPECT_EQ(once, expected);
}

TEST_F(AnalyticsClientTest, RecordsBeforeInitialiseAndWithoutAKey) {
    // This client gets a log but no path, and it must accept records even before Initialize. A key
    // that cannot be used stops sending, not recording, so both events are kept.
    AnalyticsClient client(_log);
    client.LogEvent("game_start", {{"count", 1}});
    client.Initialize("");
    client.LogEvent("main_menu");
    EXPECT_FALSE(client.IsSendingEnabled());
    EXPECT_EQ(client.Outbox().size(), 2u);
}

TEST_F(AnalyticsClientTest, TheKeyNeverReachesTheLog) {
    auto client = AnalyticsClient::InMemory(_log);
    client->SetLoggingEnabled(true);
    client->Initialize(VALID_KEY);
    // The key is planted as a property value here, and as a property name and value in the next
    // call, so masking has to cover each place where reported text is printed.
    client->LogEvent("soft_spent", {{"type", "Weapon"}, {"name", VALID_KEY}, {"amount", 50}});
    client->SetOnceUserProperty(VALID_KEY, VALID_KEY);
    client->SetUserProperty("current_soft", 120);
    // A rejected key must be masked as well, and replacing the key must not bring the first one
    // back into later lines.
    client->Initialize("0123456789ABCDEF0123456789ABCDEF");  // malformed, also secret
    client->LogEvent("main_menu", {{"note", "0123456789ABCDEF0123456789ABCDEF"}});

    // These three checks prove that logging was on and still shows ordinary values. Without them
    // the loop below would also pass on an empty log.
    EXPECT_TRUE(LogMentions("soft_spent type=\"Weapon\""));
    EXPECT_TRUE(LogMentions("amount=50"));
    EXPECT_TRUE(LogMentions("current_soft = 120"));
    for (const auto& line : _log.Lines()) {
        EXPECT_EQ(line.find(VALID_KEY), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789ABCDEF0123456789ABCDEF"), std::string::npos) << line;
    }
    // The outbox itself keeps what the game reported.
    EXPECT_EQ(std::get<std::string>(client->Outbox()[0].properties[1].second), VALID_KEY);
}

TEST_F(AnalyticsClientTest, ABadKeyTurnsSendingOffAndSaysSoOnce) {
    const std::string badKeys[] = {
        "",
        "0123456789ABCDEF0123456789ABCDEF",   // uppercase
        "0123456789abcdef0123456789abcde",    // 31
        "0123456789abcdef0123456789abcdef0",  // 33
        "0123456789abcdef0123456789abcdeg",   // not hexadecimal
        " 0123456789abcdef0123456789abcde",   // padded
    };
    for (const auto& key : badKeys) {
        // A fresh log for each key makes the expected count of one line apply to that key alone.
        Log log;
        log.SetEcho(false);
        AnalyticsClient client(log);
        client.Initialize(key);
        // The repeated call must not add a second line, which is why one line is expected after
        // two calls.
        client.Initialize(key);  // every scene initialises again
        client.LogEvent("level_start", {{"level", 2}});
        EXPECT_FALSE(client.IsSendingEnabled()) << key;
        EXPECT_EQ(log.Lines().size(), 1u) << key;
        EXPECT_TRUE(log.Contains("sending is off")) << key;
        EXPECT_EQ(client.Outbox().size(), 1u) << key;
    }
}

TEST_F(AnalyticsClientTest, AGoodKeyTurnsSendingOnQuietly) {
    AnalyticsClient client(_log);
    client.Initialize(VALID_KEY);
    client.LogEvent("main_menu");
    EXPECT_TRUE(client.IsSendingEnabled());
    EXPECT_TRUE(_log.Lines().empty()) << "logging is off unless switched on";
}

TEST_F(AnalyticsClientTest, AnyTextReadsBackFromTheOutbox) {
    // These texts would be damaged by missing escapes or by splitting on quotes, line breaks or
    // brackets. The "e" stands in its own literal because a hex escape takes in every hex digit
    // after it, so "\x9fe" would be read as one escape.
    const std::string texts[] = {"",
                                 "say \"hi\"",
                                 "back\\slash",
                                 "line\nbreak\ttab\x01\x1f",
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e",
                                 "[\"x\",1]"};
    std::vector<OutboxRecord> expected;
    {
        auto client = Open();
        for (const auto& text : texts) {
            client->LogEvent(text, {{text, text}, {"n", -7}});
            client->SetUserProperty(text, 1);
        }
    }
    // Each text gives an event and then a user property, so events get odd numbers and properties
    // even ones: the first text takes 1 and 2, the second 3 and 4.
    std::int64_t sequence = 0;
    for (const auto& text : texts) {
        expected.push_back(Event(++sequence, text, {{text, text}, {"n", -7}}));
        expected.push_back({++sequence, OutboxKind::UserProperty, text, {}, 1});
    }
    EXPECT_EQ(Open()->Outbox(), expected);
}

TEST_F(AnalyticsClientTest, TextThatIsNotUtf8StillReachesTheOutbox) {
    auto client = Open();
    // The byte 0xff cannot occur in valid UTF-8, so this text cannot be stored as UTF-8 unchanged.
    client->LogEvent("soft_spent", {{"name", "Arm\xff"}});
    client->Flush();
    const auto stored = Open()->Outbox();
    ASSERT_EQ(stored.size(), 1u);
    // Only the readable start is compared, which leaves open how the bad byte is represented.
    EXPECT_EQ(std::get<std::string>(stored[0].properties[0].second).substr(0, 3), "Arm");
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(AnalyticsClientTest, ABrokenOutboxFileIsMovedAside) {
    std::ofstream(_folder.File("analytics.db"), std::ios::binary) << "not an outbox";
    auto client = Open();
    EXPECT_TRUE(client->IsOutboxPersistent());
    ASSERT_EQ(_log.Lines().size(), 1u);
    // The text ends at "broken-", so whatever follows it in the new name is not fixed by this
    // test.
    EXPECT_TRUE(LogMentions("moved it to " + _folder.File("analytics.db.broken-")));
    client->LogEvent("main_menu");
    client->Flush();
    // A later open finds the new record, so the replacement file works as a normal outbox.
    EXPECT_EQ(Open()->Outbox().size(), 1u);
}

// Points the config folder at a temporary one and clears the key variable, so that settings on the
// developer's machine cannot change a result. _folder has to be declared before _config, whose
// initialiser uses its path.
class ApiKeySettings : public testing::Test {
protected:
    void SetUp() override { _log.SetEcho(false); }

    void WriteConfig(const std::string& text) {
        // Does nothing when the folder already exists, so a test may call this repeatedly. The
        // stream below truncates the file, so each call replaces the previous settings.
        fs::create_directories(_folder.Path() / "limbforge");
        std::ofstream(_folder.Path() / "limbforge" / "config.json") << text;
    }

    TempFolder _folder;
    Log _log;
    ScopedEnv _config{"XDG_CONFIG_HOME", _folder.Path().string()};
    ScopedEnv _key{"LIMBFORGE_ANALYTICS_KEY", std::nullopt};
};

TEST_F(ApiKeySettings, TheEnvironmentComesFirst) {
    // The file holds a different but well-formed key, so the result tells which of the two sources
    // won.
    WriteConfig(R"({"analytics_key": "ffffffffffffffffffffffffffffffff"})");
    ScopedEnv key("LIMBFORGE_ANALYTICS_KEY", VALID_KEY);
    EXPECT_EQ(AnalyticsClient::ApiKeyFromSettings(_log), VALID_KEY);
}

TEST_F(ApiKeySettings, ThenTheConfigFile) {
    WriteConfig(R"({"volume": 3, "analytics_key": "0123456789abcdef0123456789abcdef"})");
    EXPECT_EQ(AnalyticsClient::ApiKeyFromSettings(_log), VALID_KEY);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(ApiKeySettings, TheEndpointComesFromTheSameSettings) {
    // The fixture clears only the key variable, so the endpoint variable has to be cleared here.
    ScopedEnv endpoint("LIMBFORGE_ANALYTICS_ENDPOINT", std::nullopt);
    EXPECT_EQ(AnalyticsClient::EndpointFromSettings(_log), std::nullopt);
    WriteConfig(R"({"analytics_endpoint": "https://analytics.example.com/batch"})");
    EXPECT_EQ(AnalyticsClient::EndpointFromSettings(_log), "https://analytics.example.com/batch");
    // Laid over the cleared variable while the config file still holds its own address, so this
    // also shows that the environment wins.
    ScopedEnv fromEnvironment("LIMBFORGE_ANALYTICS_ENDPOINT", "http://127.0.0.1:9/batch");
    EXPECT_EQ(AnalyticsClient::EndpointFromSettings(_log), "http://127.0.0.1:9/batch");
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(ApiKeySettings, NoSettingMeansNoKeyQuietly) {
    // Asked once with no config file at all and then with one that lacks the key; both have to be
    // silent.
    EXPECT_EQ(AnalyticsClient::ApiKeyFromSettings(_log), std::nullopt);
    WriteConfig(R"({"volume": 3})");
    EXPECT_EQ(AnalyticsClient::ApiKeyFromSettings(_log), std::nullopt);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(ApiKeySettings, ABadConfigFileGivesOneLineWithoutItsContent) {
    const std::string broken[] = {
        R"({"analytics_key": "0123456789abcdef0123456789abcdef")",  // unterminated
        R"(["0123456789abcdef0123456789abcdef"])",                  // not an object
        R"({"analytics_key": 12345678901234567890})",               // not a text
    };
    for (const auto& text : broken) {
        // Lines from the previous text are removed, so the count of one below belongs to this text
        // alone.
        _log.Clear();
        WriteConfig(text);
        EXPECT_EQ(AnalyticsClient::ApiKeyFromSettings(_log), std::nullopt) << text;
        ASSERT_EQ(_log.Lines().size(), 1u) << text;
        // Searches for the first half of the key only, so a shortened quotation would be caught
        // too.
        EXPECT_EQ(_log.Lines()[0].find("0123456789abcdef"), std::string::npos) << _log.Lines()[0];
        EXPECT_EQ(_log.Lines()[0].find("12345678901234567890"), std::string::npos);
    }
}

}  // namespace
}  // namespace lf
