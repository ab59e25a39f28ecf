/*
 * Exercises the in-memory log: what it keeps, how it searches, when it echoes to standard error,
 * and how many lines it holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace lf {
namespace {

TEST(CoreLog, KeepsWhatWasWrittenForTestsToRead) {
    Log log;
    log.SetEcho(false);
    log.Write("shop opened");
    log.Write(std::string("coins: ") + std::to_string(40));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines().back(), "coins: 40");
    // Matches part of a line: "coins: 4" is found inside "coins: 40".
    EXPECT_TRUE(log.Contains("coins: 4"));
    EXPECT_FALSE(log.Contains("gems"));
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(log.Contains("shop"));
}

TEST(CoreLog, EchoesToStandardErrorUnlessTurnedOff) {
    Log log;
    testing::internal::CaptureStderr();
    log.Write("loud line");
    log.SetEcho(false);
    log.Write("quiet line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud line\n");
    EXPECT_TRUE(log.Contains("quiet line"));
}

TEST(CoreLog, KeepsOnlyTheMostRecentLines) {
    Log log;
    log.SetEcho(false);
    for (int i = 0; i < 1500; ++i) log.Write("line " + std::to_string(i));
    EXPECT_EQ(log.Lines().size(), 1000u);
    EXPECT_EQ(log.Lines().front(), "line 500");
    EXPECT_EQ(log.Lines().back(), "line 1499");
    EXPECT_FALSE(log.Contains("line 499"));
}

}  // namespace
}  // namespace lf
