#include "engine/scene/LoadContext.h"

namespace lf {

std::string LoadContext::Describe(const FieldPlace& place, const std::string& message) const {
    std::string line = file;
    if (!place.object.empty()) line += ": object \"" + place.object + "\"";
    if (!place.component.empty()) line += ": component \"" + place.component + "\"";
    if (!place.field.empty()) line += ": field \"" + place.field + "\"";
    return line + ": " + message;
}

void LoadContext::Fail(const FieldPlace& place, const std::string& message) {
    if (error.empty()) error = Describe(place, message);
}

}  // namespace lf
