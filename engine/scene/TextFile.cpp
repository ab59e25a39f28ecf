/*
 * Reads a file into a string in chunks, with a cap on its size.
 */
#include "engine/scene/TextFile.h"

#include <fstream>

namespace lf {

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    // A short last read sets the stream's fail bit but still has a count, so its bytes are
    // appended. The size is tested between chunks: with a cap of 100000 the loop stops at 131072
    // bytes, however long the file is.
    while (text.size() <= maxBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
        error = path + ": larger than " +
                (maxBytes >= (1u << 20) ? std::to_string(maxBytes >> 20) + " MiB"
                                        : std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

}  // namespace lf
