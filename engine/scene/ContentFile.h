#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflection/Expected.h"

namespace lf {

// Deepest nesting of arrays and objects a content file may have. Far above
// any authored file; it keeps every recursive walk of a value short.
constexpr std::size_t MAX_JSON_DEPTH = 256;

// Parses JSON text; every failure (bad syntax, a number too large for a
// double, nesting deeper than MAX_JSON_DEPTH) is one line naming the file.
Expected<nlohmann::json> ParseJson(const std::string& text, const std::string& file);

// Reads and parses one JSON file; the error names the file.
Expected<nlohmann::json> ReadJsonFile(const std::string& path);

}  // namespace lf
