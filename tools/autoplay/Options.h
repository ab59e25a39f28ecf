#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lf {

// The autoplay tool's command line.
struct Options {
    int first = 1;
    int last = 0;          // 0: every authored level
    std::string savePath;  // empty: progress in memory for this run only
    std::uint32_t seed = 1;
    int tries = 3;
    std::string contentRoot = "content";
    bool help = false;

    // The options, or nullopt with `error` set to one line saying why.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace lf
