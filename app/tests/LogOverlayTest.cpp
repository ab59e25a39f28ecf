/*
 * Log lines are sorted into problems and the rest, and an analytics event must stay out even when
 * its own name contains a failure word such as fail.
 */
#include <gtest/gtest.h>

#include "app/LogOverlay.h"

namespace lf {
namespace {

TEST(AppLogOverlay, ShowsFaultLines) {
    EXPECT_TRUE(LogOverlay::IsProblem("content/scenes/broken.json: unknown component Foo"));
    EXPECT_TRUE(LogOverlay::IsProblem("analytics: sending failed, records stay in the outbox"));
}

TEST(AppLogOverlay, LeavesAnalyticsEventsOut) {
    EXPECT_FALSE(LogOverlay::IsProblem("analytics: event fail level=1 time_spent=10"));
    EXPECT_FALSE(LogOverlay::IsProblem("analytics: event level_start level=1"));
}

}  // namespace
}  // namespace lf
