#include "app/OutputFile.h"

#include <cstdio>

namespace lf {

bool WriteOutputFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data meets a full device only at the flush inside fclose.
    return std::fclose(f) == 0 && written;
}

}  // namespace lf
