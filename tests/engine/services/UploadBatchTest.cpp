/*
 * Pins the exact text that UploadBatch builds from an outbox id and its records. Whole strings are
 * compared, so key order and spacing count too.
 */
#include "engine/services/UploadBatch.h"

#include <gtest/gtest.h>

namespace lf {
namespace {

// The body is what the endpoint parses: its shape is a file format.
TEST(UploadBatch, EveryKindOfRecordWithItsStableId) {
    // A record's id joins the outbox id and its number: "ab12" and 7 give "ab12-7". Events write
    // their properties, as {} when there are none, and leave out the value; both kinds of user
    // property write the value and no properties.
    const std::vector<OutboxRecord> records = {
        {7, OutboxKind::Event, "soft_spent", {{"type", "Shop"}, {"amount", 300}}, 0},
        {8, OutboxKind::UserProperty, "session_count", {}, 3},
        {9, OutboxKind::SetOnceUserProperty, "reg_day", {}, "01/03/24"},
        {10, OutboxKind::Event, "main_menu", {}, 0},
    };
    EXPECT_EQ(UploadBatch("ab12", records),
              R"({"outbox":"ab12","records":[)"
              R"({"id":"ab12-7","seq":7,"type":"event","name":"soft_spent",)"
              R"("properties":{"type":"Shop","amount":300}},)"
              R"({"id":"ab12-8","seq":8,"type":"user_property","name":"session_count","value":3},)"
              R"({"id":"ab12-9","seq":9,"type":"set_once_user_property","name":"reg_day",)"
              R"("value":"01/03/24"},)"
              R"({"id":"ab12-10","seq":10,"type":"event","name":"main_menu","properties":{}}]})");
}

TEST(UploadBatch, AnEmptyBatchIsStillAnObject) {
    EXPECT_EQ(UploadBatch("ab12", {}), R"({"outbox":"ab12","records":[]})");
}

}  // namespace
}  // namespace lf
