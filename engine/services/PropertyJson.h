#pragma once

#include <optional>

#include "engine/scene/JsonValue.h"
#include "engine/scene/JsonWriter.h"
#include "engine/services/OutboxRecord.h"

namespace lf {

// A property value as JSON: a whole number or a text.
void WritePropertyValue(JsonWriter& out, const PropertyValue& value);
// nullopt for anything else, or a number outside int.
std::optional<PropertyValue> ReadPropertyValue(const JsonValue& json);

}  // namespace lf
