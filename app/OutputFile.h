#pragma once

#include <string>
#include <string_view>

namespace lf {

// Writes `bytes` as the whole of `path`; false when any of it did not reach
// the file (a full disk, /dev/full, a folder that is not there), checked
// once the file is closed.
bool WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace lf
