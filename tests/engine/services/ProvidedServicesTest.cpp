// The services with state the player keeps are never made up by Engine::Get:
// a forgotten Provide fails at once, in one line, instead of losing progress,
// reports or dates to a stand-in in memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Calendar.h"
#include "engine/storage/KeyValueStore.h"

namespace lf {
namespace {

struct MissingCase {
    const char* name;
    std::function<void(Engine&)> get;
    bool (*found)(const Engine&);
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class ProvidedServices : public testing::TestWithParam<MissingCase> {};

TEST_P(ProvidedServices, GetWithoutAProvideFailsInOneLineNamingTheService) {
    Engine engine(EngineOptions{.echoLog = false});
    try {
        GetParam().get(engine);
        ADD_FAILURE() << "Get made a " << GetParam().name;
    } catch (const MissingService& e) {
        const std::string what = e.what();
        EXPECT_EQ(what, std::string("Engine::Get<") + GetParam().name + ">: no " + GetParam().name +
                            " was provided; whoever builds the engine (the app, a tool, a test "
                            "fixture) must Provide one");
    }
    EXPECT_FALSE(GetParam().found(engine));
}

INSTANTIATE_TEST_SUITE_P(
    Kept, ProvidedServices,
    testing::Values(MissingCase{"KeyValueStore", [](Engine& e) { e.Get<KeyValueStore>(); },
                                [](const Engine& e) { return e.Find<KeyValueStore>() != nullptr; }},
                    MissingCase{
                        "AnalyticsClient", [](Engine& e) { e.Get<AnalyticsClient>(); },
                        [](const Engine& e) { return e.Find<AnalyticsClient>() != nullptr; }},
                    MissingCase{"Calendar", [](Engine& e) { e.Get<Calendar>(); },
                                [](const Engine& e) { return e.Find<Calendar>() != nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
