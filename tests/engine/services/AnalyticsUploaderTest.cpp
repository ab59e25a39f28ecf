/*
 * Runs AnalyticsUploader against a local HTTP server, first directly with a simulated clock and
 * then through AnalyticsClient. In the direct tests, Report usually commits events to the outbox
 * file, Upload starts a worker on that file, and the test waits for the server or the uploader's
 * counts to show progress. The uploader is reset before the file is counted again, so nothing is
 * sending at that moment. Expected ids join the outbox's id and the record's sequence number,
 * which lets order and duplicates be checked on the server's side.
 */
#include "engine/services/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/services/AnalyticsClient.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

namespace lf {
namespace {

using namespace std::chrono_literals;
using Reply = LocalHttpServer::Reply;
using Request = LocalHttpServer::Request;

constexpr const char* VALID_KEY = "0123456789abcdef0123456789abcdef";

// Moves only when waited on, and remembers each wait.
class StepClock final : public UploadClock {
public:
    // The uploader waits on this clock from its own thread while the test reads it, so every
    // access to the time and the list takes the lock.
    TimePoint Now() const override {
        std::lock_guard lock(_mutex);
        return _now;
    }
    // Returns at once after moving the time to the deadline, so a wait of 42 seconds is recorded
    // as 42.0 and costs no real time. A deadline that has already passed is recorded as zero or
    // less and does not move the time back.
    void WaitUntil(TimePoint deadline) override {
        std::lock_guard lock(_mutex);
        _waits.push_back(std::chrono::duration<double>(deadline - _now).count());
        if (deadline > _now) _now = deadline;
    }
    // Nothing to wake up, because WaitUntil does not block.
    void Interrupt() override {}
    // Hands out a copy made under the lock, so the result stays valid after the uploader and its
    // clock are gone.
    std::vector<double> Waits() const {
        std::lock_guard lock(_mutex);
        return _waits;
    }

private:
    mutable std::mutex _mutex;
    TimePoint _now{};
    std::vector<double> _waits;
};

// For conditions the server does not see (the sender's own counts): checks again
// and again, with a cap far beyond any healthy run.
bool Eventually(const std::function<bool()>& condition) {
    // The steady clock is not affected by changes to the system time, so the cap measures real
    // waiting.
    const auto cap = std::chrono::steady_clock::now() + 60s;
    // The condition is tested before the cap, so one that already holds returns without sleeping.
    // On a timeout the result is false, which fails the caller's assertion instead of hanging the
    // run.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > cap) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class AnalyticsUploaderTest : public testing::Test {
protected:
    void SetUp() override { _log.SetEcho(false); }

    std::string OutboxPath() const { return _folder.File("analytics.db"); }

    // Commits `count` events through a client that does not send.
    void Report(int count) {
        // The writer commits when it is destroyed at the end of this function, so no Flush is
        // needed. In a new outbox the events get sequence numbers 1 to `count`, while their levels
        // start at 0.
        AnalyticsClient writer(OutboxPath(), _log);
        for (int i = 0; i < count; ++i) writer.LogEvent("level_start", {{"level", i}});
    }

    std::unique_ptr<AnalyticsUploader> Upload(LocalHttpServer& server, std::size_t batch = 500) {
        auto clock = std::make_unique<StepClock>();
        // Taken before the move below, which leaves `clock` empty. A later Upload points _clock at
        // the new uploader's clock.
        _clock = clock.get();
        return AnalyticsUploader::Start(OutboxPath(), server.Url(), VALID_KEY, _log,
                                        std::move(clock), batch);
    }

    // Counts what is left in the file through a short-lived client of its own.
    std::size_t OutboxSize() { return AnalyticsClient(OutboxPath(), _log).Outbox().size(); }

    // Rebuilds ids from the outbox's own id and the numbers from 1, so for a count of 3 they end
    // in -1, -2 and -3. It does not read the records, so it also works after they have been sent
    // and removed.
    std::vector<std::string> AllIds(int count) {
        const auto outbox = AnalyticsOutbox::OpenFile(OutboxPath(), _log);
        std::vector<std::string> ids;
        for (int i = 1; i <= count; ++i) ids.push_back(outbox->Id() + "-" + std::to_string(i));
        return ids;
    }

    TempFolder _folder;
    Log _log;
    // Owned by the uploader: read it only while that lives.
    StepClock* _clock = nullptr;
};

TEST_F(AnalyticsUploaderTest, BatchesArriveWholeAndInOrder) {
    Report(1200);
    const auto expected = AllIds(1200);
    LocalHttpServer server;
    auto uploader = Upload(server);
    ASSERT_TRUE(uploader);
    ASSERT_TRUE(server.WaitFor([&] { return server.AcceptedIds().size() >= 1200; }));
    // The server accepts a batch before the uploader has handled the answer. Without this second
    // wait, the reset could stop the uploader before the last batch leaves the outbox.
    ASSERT_TRUE(Eventually([&] { return uploader->SentCount() == 1200; }));
    uploader.reset();

    EXPECT_EQ(server.AcceptedIds(), expected);
    ASSERT_EQ(server.RequestCount(), 3u);
    // 1200 records in batches of at most 500 make two full requests and one with the remaining
    // 200.
    const std::size_t sizes[] = {500, 500, 200};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(LocalHttpServer::IdsIn(server.Requests()[i].body).size(), sizes[i]);
    }
    EXPECT_EQ(OutboxSize(), 0u);
}

TEST_F(AnalyticsUploaderTest, RecordsCommittedWhileRunningFollow) {
    LocalHttpServer server;
    auto uploader = Upload(server);
    // Waits until the uploader has nothing to do, so the event below is one committed while it
    // runs and not one found at the start.
    ASSERT_TRUE(Eventually([&] { return uploader->IsIdle(); }));
    AnalyticsClient writer(OutboxPath(), _log);
    writer.LogEvent("main_menu");
    // The uploader reads the file, so the record has to be committed before Notify tells it to
    // look.
    writer.Flush();
    uploader->Notify();
    ASSERT_TRUE(server.WaitFor([&] { return server.AcceptedIds().size() == 1; }));
    ASSERT_TRUE(Eventually([&] { return uploader->SentCount() == 1; }));
}

TEST_F(AnalyticsUploaderTest, AServerThatFailsThreeTimesGetsEverythingOnceItAnswers) {
    Report(700);
    // `index` counts requests from 0, retries included, so the first three attempts fail, each in
    // its own way.
    LocalHttpServer server([](const Request&, std::size_t index) {
        Reply reply;
        if (index == 0) reply.status = 503;
        if (index == 1) reply.hangUp = true;  // the network drops
        if (index == 2) reply.status = 500;
        return reply;
    });
    auto uploader = Upload(server);
    ASSERT_TRUE(Eventually([&] { return uploader->SentCount() == 700; }));
    const auto waits = _clock->Waits();  // the uploader owns its clock
    uploader.reset();

    EXPECT_EQ(server.AcceptedIds(), AllIds(700));
    // The 700 records make batches of 500 and 200. The first needs four attempts and the second
    // one, which gives five requests.
    EXPECT_EQ(server.RequestCount(), 5u);
    EXPECT_EQ(OutboxSize(), 0u);
    // Three waits, each between half and all of 1, 2 and 4 seconds.
    ASSERT_EQ(waits.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Gives 1, 2 and 4, so the waits must lie in 0.5 to 1, 1 to 2 and 2 to 4 seconds. The
        // small margin absorbs rounding in the conversion to double.
        const double backoff = 1 << i;
        EXPECT_GE(waits[i], backoff / 2 - 1e-6) << i;
        EXPECT_LE(waits[i], backoff + 1e-6) << i;
    }
}

TEST_F(AnalyticsUploaderTest, TooManyRequestsWaitsAsToldByRetryAfter) {
    Report(3);
    LocalHttpServer server([](const Request&, std::size_t index) {
        Reply reply;
        if (index == 0) {
            reply.status = 429;
            reply.headers = "Retry-After: 42\r\n";
        }
        return reply;
    });
    auto uploader = Upload(server);
    ASSERT_TRUE(Eventually([&] { return uploader->SentCount() == 3; }));
    // One wait of exactly 42 seconds shows that the header's value is used as it stands, in place
    // of the varying backoff.
    EXPECT_EQ(_clock->Waits(), std::vector<double>{42.0});
}

TEST_F(AnalyticsUploaderTest, ARefusedBatchIsDroppedWithOneLine) {
    Report(8);
    LocalHttpServer server([](const Request&, std::size_t index) {
        Reply reply;
        if (index == 0) reply.status = 400;
        return reply;
    });
    // With batches of five, the eight records split into 1 to 5, which are refused, and 6 to 8,
    // which are accepted. Sending has to go on after the refusal for the count to reach 3.
    auto uploader = Upload(server, 5);
    ASSERT_TRUE(Eventually([&] { return uploader->SentCount() == 3; }));
    EXPECT_EQ(uploader->DroppedCount(), 5);
    // The uploader holds its lines until they are taken, so this has to happen before the reset.
    const auto lines = uploader->TakeLines();
    uploader.reset();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused a batch of 5 records (HTTP 400)"), std::string::npos);
    const auto ids = AllIds(8);
    EXPECT_EQ(server.AcceptedIds(), std::vector<std::string>(ids.begin() + 5, ids.end()));
    EXPECT_EQ(OutboxSize(), 0u);
}

// The request went out but its answer never came back: the batch goes again, the
// endpoint sees its ids twice and keeps them once, the outbox lets each go once.
TEST_F(AnalyticsUploaderTest, ABatchWhoseAnswerWasLostIsSentAgainAndCountedOnce) {
    Report(20);
    LocalHttpServer server([](const Request&, std::size_t index) {
        Reply reply;
        reply.hangUp = index == 0;
        return reply;
    });
    // Twenty records go out in batches of 8, 8 and 4, so the lost answer belongs to records 1 to
    // 8.
    auto uploader = Upload(server, 8);
    ASSERT_TRUE(Eventually([&] { return uploader->SentCount() == 20; }));
    uploader.reset();

    const auto expected = AllIds(20);
    EXPECT_EQ(server.UniqueIds(), std::set<std::string>(expected.begin(), expected.end()));
    // The retry must carry the same ids in the same order as the first attempt, since the ids are
    // what lets the endpoint recognise a repeat.
    EXPECT_EQ(LocalHttpServer::IdsIn(server.Requests()[0].body),
              LocalHttpServer::IdsIn(server.Requests()[1].body));
    EXPECT_EQ(server.AcceptedIds(), expected) << "accepted once each";
    EXPECT_EQ(OutboxSize(), 0u);
}

// The game quits while a request hangs: the uploader stops at once, keeps the batch,
// and the next launch sends it again.
TEST_F(AnalyticsUploaderTest, StoppingMidRequestKeepsTheBatchForTheNextLaunch) {
    Report(10);
    LocalHttpServer server([](const Request&, std::size_t index) {
        Reply reply;
        reply.hold = index == 0;
        return reply;
    });
    auto uploader = Upload(server);
    // Makes sure the request has reached the server and is being held, so the reset really
    // interrupts it.
    ASSERT_TRUE(server.WaitFor([&] { return server.RequestCount() == 1; }));
    uploader.reset();  // would hang here if the request were waited for
    // Records leave the outbox only after an answer, so all ten are still there.
    EXPECT_EQ(OutboxSize(), 10u);
    server.Release();

    // Starts a second uploader on the same file; its request has index 1 and is therefore
    // answered.
    auto nextLaunch = Upload(server);
    ASSERT_TRUE(Eventually([&] { return nextLaunch->SentCount() == 10; }));
    nextLaunch.reset();
    const auto expected = AllIds(10);
    EXPECT_EQ(server.UniqueIds(), std::set<std::string>(expected.begin(), expected.end()));
    EXPECT_EQ(server.AcceptedIds(), expected);
    EXPECT_EQ(OutboxSize(), 0u);
}

// Through the client, as the game runs it: the key goes in a header, and no log line,
// request line or body carries it, also when sending fails and is said.
class AnalyticsDeliveryTest : public AnalyticsUploaderTest {};

TEST_F(AnalyticsDeliveryTest, TheKeyIsInTheHeaderAndInNoLogLine) {
    LocalHttpServer server([](const Request&, std::size_t index) {
        Reply reply;
        if (index == 0) reply.status = 401;
        return reply;
    });
    {
        AnalyticsClient client(OutboxPath(), _log);
        client.SetLoggingEnabled(true);
        // The endpoint is set before the key, so Initialize finds both and the uploader exists
        // right after it.
        client.SetEndpoint(server.Url());
        client.Initialize(VALID_KEY);
        ASSERT_TRUE(client.Uploader());
        client.LogEvent("refused");
        client.Flush();
        // Waiting for the drop before logging again keeps the two events in separate requests:
        // index 0 gets the 401 and index 1 is accepted.
        ASSERT_TRUE(Eventually([&] { return client.Uploader()->DroppedCount() == 1; }));
        client.LogEvent("level_start", {{"level", 1}});
        client.Flush();
        ASSERT_TRUE(Eventually([&] { return client.Uploader()->SentCount() == 1; }));
        client.Flush();  // says the worker's lines
    }
    EXPECT_TRUE(_log.Contains("refused a batch of 1 records (HTTP 401)"));
    ASSERT_EQ(server.RequestCount(), 2u);
    for (const auto& request : server.Requests()) {
        // The line breaks on both sides require a complete header line, so extra text after the
        // key would fail too.
        EXPECT_NE(request.head.find("\r\nAuthorization: Bearer " + std::string(VALID_KEY) + "\r\n"),
                  std::string::npos);
        const std::string requestLine = request.head.substr(0, request.head.find("\r\n"));
        EXPECT_EQ(requestLine, "POST /batch HTTP/1.1");
        EXPECT_EQ(request.body.find(VALID_KEY), std::string::npos);
    }
    for (const auto& line : _log.Lines()) EXPECT_EQ(line.find(VALID_KEY), std::string::npos) << line;
}

TEST_F(AnalyticsDeliveryTest, RecordsLeftAtExitAreSentOnTheNextLaunch) {
    LocalHttpServer server;
    {
        AnalyticsClient client(OutboxPath(), _log);
        client.Initialize(VALID_KEY);  // no endpoint: nothing is sent
        EXPECT_FALSE(client.Uploader());
        client.LogEvent("main_menu");
        client.SetUserProperty("session_count", 2);
        client.SetOnceUserProperty("reg_day", "01/03/24");
    }
    // The second client reports nothing itself, so the three records it sends can only come from
    // the file left by the first.
    AnalyticsClient client(OutboxPath(), _log);
    client.SetEndpoint(server.Url());
    client.Initialize(VALID_KEY);
    ASSERT_TRUE(Eventually([&] { return client.Uploader()->SentCount() == 3; }));
    const std::string& body = server.Requests().at(0).body;
    // Checks the exact text of the JSON, including the order of the fields and the empty
    // properties object, because an endpoint depends on this form.
    EXPECT_NE(body.find(R"("type":"event","name":"main_menu","properties":{})"), std::string::npos)
        << body;
    EXPECT_NE(body.find(R"("type":"user_property","name":"session_count","value":2)"),
              std::string::npos);
    EXPECT_NE(body.find(R"("type":"set_once_user_property","name":"reg_day","value":"01/03/24")"),
              std::string::npos);
    EXPECT_TRUE(client.Outbox().empty());
}

TEST_F(AnalyticsDeliveryTest, AnEndpointThatIsNotSafeIsRefusedWithOneLine) {
    AnalyticsClient client(OutboxPath(), _log);
    client.SetEndpoint("http://analytics.example.com/batch?key=0123456789abcdef");
    client.Initialize(VALID_KEY);
    EXPECT_FALSE(client.Uploader());
    // Initialize after a refused endpoint must not add a second line about the endpoint.
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_NE(_log.Lines()[0].find("plain http is only for this machine"), std::string::npos);
    // The refused address must not be quoted, as its query may hold a secret.
    EXPECT_EQ(_log.Lines()[0].find("example.com"), std::string::npos);
}

TEST_F(AnalyticsDeliveryTest, WithoutAnEndpointNothingIsSentAndAKeySaysWhyOnce) {
    AnalyticsClient client(OutboxPath(), _log);
    client.SetEndpoint("");
    EXPECT_TRUE(_log.Lines().empty()) << "without a key there is nothing to send anyway";
    client.Initialize(VALID_KEY);
    // The repeated call checks that the reason is given once per client and not once per
    // Initialize.
    client.Initialize(VALID_KEY);
    EXPECT_FALSE(client.Uploader());
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_TRUE(_log.Contains("no endpoint (set LIMBFORGE_ANALYTICS_ENDPOINT"));
}

TEST_F(AnalyticsDeliveryTest, TheOutboxKeepsItsCapDroppingTheOldestWithOneLine) {
    AnalyticsClient client(OutboxPath(), _log);
    client.SetOutboxCap(10);
    // Five frames of five events give sequence numbers 1 to 25. With a cap of 10, numbers 16 to 25
    // remain and 15 records are dropped. The cap is exceeded in each of the last three frames, yet
    // only one line is logged.
    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 5; ++i) client.LogEvent("e", {{"n", frame * 5 + i}});
        client.Flush();
    }
    const auto outbox = client.Outbox();
    ASSERT_EQ(outbox.size(), 10u);
    EXPECT_EQ(outbox.front().sequence, 16);
    EXPECT_EQ(outbox.back().sequence, 25);
    EXPECT_EQ(client.DroppedCount(), 15);
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_TRUE(_log.Contains("the outbox is full (10 records)"));
}

}  // namespace
}  // namespace lf
