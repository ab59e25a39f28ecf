/*
 * Checks the writer's text in two ways: most results are parsed again with nlohmann::json, and the
 * UTF-8 cases are also compared byte for byte. Calls chain on one writer, which gathers a single
 * document.
 */
#include "engine/scene/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace lf {
namespace {

TEST(JsonWriter, NestedContainersReadBackAsWritten) {
    JsonWriter w;
    w.BeginObject()
        .Key("name").Value("Robot")
        .Key("position").BeginArray().Value(1.5).Value(0).Value(-2).EndArray()
        .Key("parts").BeginArray()
            .BeginObject().Key("ok").Value(true).EndObject()
            .BeginObject().EndObject()
        .EndArray()
        .Key("none").Null()
        .EndObject();
    const auto back = nlohmann::json::parse(w.Text());
    EXPECT_EQ(back["name"], "Robot");
    EXPECT_EQ(back["position"], nlohmann::json({1.5, 0, -2}));
    EXPECT_EQ(back["parts"][0]["ok"], true);
    EXPECT_TRUE(back["parts"][1].empty());
    EXPECT_TRUE(back["none"].is_null());
}

TEST(JsonWriter, EscapesTextAndWritesNonFiniteAsNull) {
    JsonWriter w;
    // JSON forbids raw control characters inside strings and has no spelling for infinity or NaN.
    w.BeginArray()
        .Value(std::string_view("a\"b\\c\n\x01"))
        .Value(std::numeric_limits<double>::infinity())
        .Value(std::numeric_limits<double>::quiet_NaN())
        .EndArray();
    const auto back = nlohmann::json::parse(w.Text());
    EXPECT_EQ(back[0], "a\"b\\c\n\x01");
    EXPECT_TRUE(back[1].is_null());
    EXPECT_TRUE(back[2].is_null());
}

// A reader refuses a whole document over one bad byte, so none is written.
TEST(JsonWriter, KeepsUtf8AndReplacesWhatIsNotUtf8) {
    // EF BF BD is U+FFFD, the replacement character. A sequence cut short yields one, while the
    // overlong, surrogate and out-of-range rows yield one per byte. The literal is split before
    // "e" because a hex escape would swallow that letter as another digit.
    const std::pair<std::string, std::string> cases[] = {
        {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\xa4\x96", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\xa4\x96"},
        {"Arm\xff", "Arm\xef\xbf\xbd"},
        {"\xc3", "\xef\xbf\xbd"},                      // cut short
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},      // overlong
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
    };
    for (const auto& [text, expected] : cases) {
        JsonWriter w;
        w.Value(text);
        EXPECT_EQ(w.Text(), "\"" + expected + "\"") << testing::PrintToString(text);
        // With exceptions turned off, a failed parse gives a discarded value instead of throwing.
        EXPECT_FALSE(nlohmann::json::parse(w.Text(), nullptr, false).is_discarded());
    }
}

}  // namespace
}  // namespace lf
