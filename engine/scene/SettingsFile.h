#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace lf {

// A settings file: one flat JSON object whose settings are texts. It may hold
// secrets, so nothing of its text ever reaches the log, not even in a parse error.
class SettingsFile {
public:
    // Anything bigger is not a settings file.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr std::size_t MAX_TEXT_BYTES = 4096;

    // A missing file reads as empty, quietly. A file that cannot be read or is not a
    // JSON object reads as empty after one log line; `what` starts the line.
    static SettingsFile Read(const std::string& path, Log& log, std::string_view what);

    // The text of a setting, or nullopt when there is none. A setting that is not a
    // text, or is too long, gives one log line naming it (never its value).
    std::optional<std::string> Text(std::string_view name) const;

private:
    SettingsFile(std::string path, Log& log, std::string_view what)
        : _path(std::move(path)), _log(&log), _what(what) {}

    std::string _path;
    Log* _log;
    std::string _what;
    std::map<std::string, std::string, std::less<>> _texts;
    // Settings present but unusable as texts.
    std::set<std::string, std::less<>> _unusable;
};

}  // namespace lf
