#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace lf {

// Plain values read out of parsed content, checked against the C++ type they
// land in, and the short quotes of bad values that error lines carry. On
// failure `problem` says why, quoting the value.
struct ContentValues {
    // At most about 60 characters of the value, however large or deep it is.
    static std::string Shown(const nlohmann::json& j);
    // A number that fits a 32-bit float (finite, within its range).
    static std::optional<float> Float(const nlohmann::json& j, std::string& problem);
    // A whole number (1e3 counts; 1.5 does not) within [min, max].
    static std::optional<std::int64_t> Whole(const nlohmann::json& j, std::int64_t min,
                                             std::int64_t max, std::string& problem);
    // [x, y, z] of numbers that fit floats.
    static std::optional<Vector3> Vector(const nlohmann::json& j, std::string& problem);
};

}  // namespace lf
