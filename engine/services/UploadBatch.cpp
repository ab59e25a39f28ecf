/*
 * Builds the JSON body of one upload in a single pass over the records. They are written in the
 * order given, without sorting, so the caller supplies them oldest first. An empty list still
 * gives a complete object with an empty "records" array.
 */
#include "engine/services/UploadBatch.h"

#include "engine/scene/JsonWriter.h"
#include "engine/services/PropertyJson.h"

namespace lf {

namespace {

const char* TypeName(OutboxKind kind) {
    switch (kind) {
        case OutboxKind::Event:
            return "event";
        case OutboxKind::UserProperty:
            return "user_property";
        case OutboxKind::SetOnceUserProperty:
            return "set_once_user_property";
    }
    // Reached only by a value outside the enumerators.
    return "event";
}

}  // namespace

// Built from stored values alone, with no time or attempt count: outbox "a1" and sequence 7 give
// "a1-7" on each send.
std::string UploadRecordId(const std::string& outboxId, std::int64_t sequence) {
    return outboxId + "-" + std::to_string(sequence);
}

std::string UploadBatch(const std::string& outboxId, const std::vector<OutboxRecord>& records) {
    JsonWriter out;
    out.BeginObject().Key("outbox").Value(outboxId).Key("records").BeginArray();
    for (const auto& record : records) {
        out.BeginObject()
            .Key("id")
            .Value(UploadRecordId(outboxId, record.sequence))
            .Key("seq")
            .Value(record.sequence)
            .Key("type")
            .Value(TypeName(record.kind))
            .Key("name")
            .Value(record.name);
        // The kind decides which field follows: an event gets "properties", even when empty, and
        // other kinds get "value".
        if (record.kind == OutboxKind::Event) {
            out.Key("properties").BeginObject();
            for (const auto& [name, value] : record.properties) {
                out.Key(name);
                WritePropertyValue(out, value);
            }
            out.EndObject();
        } else {
            out.Key("value");
            WritePropertyValue(out, record.value);
        }
        out.EndObject();
    }
    out.EndArray().EndObject();
    return out.Text();
}

}  // namespace lf
