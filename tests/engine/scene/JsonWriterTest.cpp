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

}  // namespace
}  // namespace lf
