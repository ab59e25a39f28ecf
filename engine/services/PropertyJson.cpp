/*
 * Converts property values to and from JSON, the variant's held type choosing between number and
 * text.
 */
#include "engine/services/PropertyJson.h"

#include <limits>

namespace lf {

void WritePropertyValue(JsonWriter& out, const PropertyValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        out.Value(*number);
    } else {
        out.Value(std::get<std::string>(value));
    }
}

std::optional<PropertyValue> ReadPropertyValue(const JsonValue& json) {
    if (const auto number = json.Integer()) {
        // Checked before narrowing: 2147483648, one past the largest 32-bit int, gives nullopt
        // instead of a changed value.
        if (*number >= std::numeric_limits<int>::min() &&
            *number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*number);
        }
        return std::nullopt;
    }
    if (auto text = json.Text()) return std::move(*text);
    return std::nullopt;
}

}  // namespace lf
