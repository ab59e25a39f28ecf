#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflection/Expected.h"

namespace lf {

// Reads and parses one JSON file; the error names the file.
Expected<nlohmann::json> ReadJsonFile(const std::string& path);

}  // namespace lf
