#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace lf {

// Reads a whole file of at most `maxBytes`; a larger one (or a device that
// never ends, /dev/zero) is refused after reading one byte past the cap.
// Null with a one-line reason naming the file.
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string& error);

}  // namespace lf
