#pragma once

#include <string>
#include <vector>

#include "engine/services/OutboxRecord.h"

namespace lf {

// The JSON body for records of one outbox, oldest first:
// {"outbox": ID, "records": [{"id": "ID-SEQ", "seq": SEQ, "type": "event", "name": ...,
//  "properties": {...}}, {"id": ..., "type": "user_property" | "set_once_user_property",
//  "name": ..., "value": ...}]}. A record's id is the same every time it is sent, so the
// endpoint can recognise a resend.
std::string UploadBatch(const std::string& outboxId, const std::vector<OutboxRecord>& records);

// "ID-SEQ".
std::string UploadRecordId(const std::string& outboxId, std::int64_t sequence);

}  // namespace lf
