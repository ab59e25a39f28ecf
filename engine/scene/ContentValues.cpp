/*
 * Turns single parsed JSON values into checked C++ numbers and vectors, and quotes bad values for
 * error lines. Each reader tests the JSON type first and the range after it; when either fails it
 * fills `problem` and returns an empty optional, and on success it leaves `problem` alone. Vector
 * sends its elements through Float, and every failure text quotes the value with Shown.
 */
#include "engine/scene/ContentValues.h"

#include <cmath>
#include <limits>

namespace lf {

using nlohmann::json;

namespace {

constexpr std::size_t SHOWN_CHARS = 60;

std::string Quote(const std::string& s) {
    // One byte more than the budget is kept, so a long string still overruns it and ends in dots.
    // That cut can split a UTF-8 character; the replace handler keeps dump() from throwing on the
    // broken tail.
    return json(s.substr(0, SHOWN_CHARS + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Writes a prefix of j's text; stops once `out` passes the budget, so neither
// a huge nor a deep value is walked whole.
void Preview(const json& j, std::string& out) {
    if (out.size() > SHOWN_CHARS) return;
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= SHOWN_CHARS; ++it) {
            if (!first) out += ',';
            first = false;
            if (j.is_object()) out += Quote(it.key()) + ':';
            Preview(*it, out);
        }
        out += j.is_array() ? ']' : '}';
    } else if (j.is_string()) {
        out += Quote(j.get_ref<const std::string&>());
    } else {
        out += j.dump();
    }
}

}  // namespace

std::string ContentValues::Shown(const json& j) {
    std::string s;
    Preview(j, s);
    if (s.size() <= SHOWN_CHARS) return s;
    // 57 bytes and three dots make 60; the next line steps back if the cut would land inside a
    // character.
    std::size_t cut = SHOWN_CHARS - 3;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
    return s.substr(0, cut) + "...";
}

std::optional<float> ContentValues::Float(const json& j, std::string& problem) {
    if (!j.is_number()) {
        problem = "expected a number, got " + Shown(j);
        return std::nullopt;
    }
    const double d = j.get<double>();
    // Tested while still a double, because casting a value beyond float's range is undefined: 1e39
    // stops here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        problem = "number out of range for a 32-bit float: " + Shown(j);
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<std::int64_t> ContentValues::Whole(const json& j, std::int64_t min, std::int64_t max,
                                                 std::string& problem) {
    std::optional<std::int64_t> v;
    bool whole = true;
    // is_number_integer() is true for unsigned values too, so this test must come first. A parsed
    // 7 is stored unsigned, -7 signed.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(max)) v = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        whole = d == std::floor(d);
        // Both bounds are exact doubles; anything between fits 64 bits.
        if (whole && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            v = static_cast<std::int64_t>(d);
    } else {
        whole = false;
    }
    // 1.5 stops here; 1e300 is whole but leaves v empty, so it is reported as out of range below.
    if (!whole) {
        problem = "expected a whole number, got " + Shown(j);
        return std::nullopt;
    }
    if (!v || *v < min || *v > max) {
        problem = "number out of range " + std::to_string(min) + ".." + std::to_string(max) + ": " +
                  Shown(j);
        return std::nullopt;
    }
    return v;
}

std::optional<Vector3> ContentValues::Vector(const json& j, std::string& problem) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number()) {
        problem = "expected [x, y, z], got " + Shown(j);
        return std::nullopt;
    }
    Vector3 v;
    float* out[3] = {&v.x, &v.y, &v.z};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto f = Float(j[i], problem);
        if (!f) return std::nullopt;
        *out[i] = *f;
    }
    return v;
}

}  // namespace lf
