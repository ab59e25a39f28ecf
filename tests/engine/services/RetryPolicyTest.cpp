/*
 * Checks how RetryPolicy turns an HTTP answer into an action and a time before which nothing is
 * sent again. The current time and the jitter number are arguments of After, so the tests fix both
 * and can expect exact seconds. A policy counts failures from call to call, so the order of the
 * After calls within a test matters.
 */
#include "engine/services/RetryPolicy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lf {
namespace {

using Action = RetryPolicy::Action;

// A fixed time point keeps real clocks out of the tests; only differences from it are compared.
const UploadClock::TimePoint NOW = UploadClock::TimePoint{} + std::chrono::hours(5);

double SecondsAfterNow(const RetryPolicy::Decision& decision) {
    return std::chrono::duration<double>(decision.notBefore - NOW).count();
}

// Status 0 stands for no answer at all, so it alone carries an error text.
HttpResponse Status(int status, std::optional<int> retryAfter = std::nullopt) {
    return {status, retryAfter, status == 0 ? "Connection refused" : ""};
}

struct StatusCase {
    std::string name;
    int status;
    Action action;
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class RetryPolicyStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(RetryPolicyStatus, DecidesByTheAnswer) {
    RetryPolicy policy;
    EXPECT_EQ(policy.After(Status(GetParam().status), NOW, 0.5).action, GetParam().action);
}

// Among the 4xx rows only 408 and 429 are retried, since the same batch may succeed later; the
// others would be refused again and are dropped.
INSTANTIATE_TEST_SUITE_P(Answers, RetryPolicyStatus,
                         testing::Values(StatusCase{"Ok", 200, Action::Remove},
                                         StatusCase{"Accepted", 202, Action::Remove},
                                         StatusCase{"NoContent", 204, Action::Remove},
                                         StatusCase{"NoAnswer", 0, Action::Retry},
                                         StatusCase{"Redirect", 301, Action::Retry},
                                         StatusCase{"BadRequest", 400, Action::Drop},
                                         StatusCase{"Unauthorised", 401, Action::Drop},
                                         StatusCase{"NotFound", 404, Action::Drop},
                                         StatusCase{"TooLarge", 413, Action::Drop},
                                         StatusCase{"RequestTimeout", 408, Action::Retry},
                                         StatusCase{"TooMany", 429, Action::Retry},
                                         StatusCase{"ServerError", 500, Action::Retry},
                                         StatusCase{"Unavailable", 503, Action::Retry}),
                         [](const auto& info) { return info.param.name; });

// Jitter 0 gives half the back-off and jitter near 1 nearly all of it. On the third failure the
// back-off is 4, so low waits 2 seconds and high about 4. After 256 the next doubling would be
// 512, which the cap cuts to 300.
TEST(RetryPolicy, BackOffDoublesWithJitterUpToItsCap) {
    RetryPolicy low;
    RetryPolicy high;
    const double expected[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300, 300};
    for (double backoff : expected) {
        EXPECT_DOUBLE_EQ(SecondsAfterNow(low.After(Status(503), NOW, 0.0)), backoff / 2);
        EXPECT_NEAR(SecondsAfterNow(high.After(Status(0), NOW, 0.999999)), backoff, 1e-3);
    }
    EXPECT_EQ(low.Failures(), 12);
}

TEST(RetryPolicy, ManyFailuresStayAtTheCap) {
    RetryPolicy policy;
    for (int i = 0; i < 1000; ++i) policy.After(Status(500), NOW, 0.0);
    EXPECT_DOUBLE_EQ(SecondsAfterNow(policy.After(Status(500), NOW, 1.0)), 300);
}

// After two failures a third would wait 4 / 2 = 2 seconds at jitter 0. Getting 1 / 2 = 0.5 shows
// that the count went back to zero.
TEST(RetryPolicy, AnAcceptedOrDroppedBatchStartsTheBackOffAgain) {
    for (int status : {200, 400}) {
        RetryPolicy policy;
        policy.After(Status(500), NOW, 0.0);
        policy.After(Status(500), NOW, 0.0);
        policy.After(Status(status), NOW, 0.0);
        EXPECT_EQ(policy.Failures(), 0);
        EXPECT_DOUBLE_EQ(SecondsAfterNow(policy.After(Status(500), NOW, 0.0)), 0.5) << status;
    }
}

TEST(RetryPolicy, TooManyRequestsWaitsAsLongAsRetryAfterSays) {
    RetryPolicy policy;
    // Retry-After is used as given, without jitter: 7 stays 7 although 0.9 is passed.
    EXPECT_DOUBLE_EQ(SecondsAfterNow(policy.After(Status(429, 7), NOW, 0.9)), 7);
    EXPECT_DOUBLE_EQ(SecondsAfterNow(policy.After(Status(429, 86400), NOW, 0.9)), 3600)
        << "a day is asked again after an hour";
    // Without the header, or on another status, it is an ordinary back-off.
    RetryPolicy plain;
    EXPECT_DOUBLE_EQ(SecondsAfterNow(plain.After(Status(429), NOW, 0.0)), 0.5);
    // This is the second failure in a row, so the back-off is 2 and jitter 0 halves it to 1; the
    // 60 is ignored.
    EXPECT_DOUBLE_EQ(SecondsAfterNow(plain.After(Status(503, 60), NOW, 0.0)), 1);
}

}  // namespace
}  // namespace lf
