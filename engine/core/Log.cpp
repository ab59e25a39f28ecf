/*
 * Echoes a line if enabled, then stores it, keeping the latest 1000.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace lf {

void Log::Write(std::string_view line) {
    // The view may lack a terminating null, so its length bounds the print.
    if (_echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (_lines.size() == KEPT_LINES) _lines.pop_front();
    _lines.emplace_back(line);
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace lf
