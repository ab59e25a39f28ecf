/*
 * Turns a place and a message into one line of text and keeps the first such line as the load's
 * error.
 */
#include "engine/scene/LoadContext.h"

namespace lf {

namespace {

// Empty parts are left out: object Door and field layer give `a.json: object "Door": field
// "layer": message`.
std::string Line(const std::string& file, const FieldPlace& place, const std::string& message) {
    std::string line = file;
    if (!place.object.empty()) line += ": object \"" + place.object + "\"";
    if (!place.component.empty()) line += ": component \"" + place.component + "\"";
    if (!place.field.empty()) line += ": field \"" + place.field + "\"";
    return line + ": " + message;
}

}  // namespace

std::string LoadContext::Describe(const FieldPlace& place, const std::string& message) const {
    return Line(file, place, message);
}

void LoadContext::Fail(const FieldPlace& place, const std::string& message) {
    FailIn(file, place, message);
}

void LoadContext::FailIn(const std::string& inFile, const FieldPlace& place,
                         const std::string& message) {
    // Later failures are dropped, so callers may report again on the way out without hiding the
    // cause.
    if (error.empty()) error = Line(inFile, place, message);
}

}  // namespace lf
