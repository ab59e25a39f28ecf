#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Calendar.h"
#include "engine/services/DateLocale.h"
#include "engine/services/DateTime.h"
#include "engine/storage/KeyValueStore.h"

namespace lf::test {

// The services whoever builds an engine must provide, as a test wants them:
// nothing outlives the test and nothing depends on the machine.
struct TestServices {
    KeyValueStore& store;
    AnalyticsClient& analytics;
    Calendar& calendar;
};

// A calendar in the en-US locale held at 2024-03-01 14:05:09.
inline Calendar& ProvideTestCalendar(Engine& engine) {
    Calendar& calendar = engine.Provide(std::make_unique<Calendar>(*DateLocale::Preset("en-US")));
    calendar.SetNow(DateTime{2024, 3, 1, 14, 5, 9});
    return calendar;
}

// A store in memory, an analytics client whose outbox is in memory, and the
// test calendar.
inline TestServices ProvideTestServices(Engine& engine) {
    KeyValueStore& store = engine.Provide(KeyValueStore::InMemory());
    AnalyticsClient& analytics = engine.Provide(AnalyticsClient::InMemory(engine.GetLog()));
    return TestServices{store, analytics, ProvideTestCalendar(engine)};
}

}  // namespace lf::test
