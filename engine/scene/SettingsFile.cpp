/*
 * Reads a flat JSON object of texts into memory and answers lookups by name. Read sorts the
 * settings into usable texts and names of unusable ones, and Text consults both. Problems with the
 * file are logged while reading, problems with a single setting only when it is asked for.
 */
#include "engine/scene/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Quoted.h"

namespace lf {

namespace fs = std::filesystem;

SettingsFile SettingsFile::Read(const std::string& path, Log& log, std::string_view what) {
    SettingsFile settings(path, log, what);
    const std::string prefix = std::string(what) + ": " + path;
    std::error_code ec;
    if (!fs::exists(path, ec)) return settings;
    const auto size = fs::file_size(path, ec);
    // The size is checked before any of the content is loaded into memory.
    if (ec || size > MAX_FILE_BYTES) {
        log.Write(prefix + " cannot be read as settings; ignoring it");
        return settings;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream's buffer directly and leave its state flags alone, so this
    // test catches a file that failed to open.
    if (!in && !in.eof()) {
        log.Write(prefix + " cannot be opened; ignoring it");
        return settings;
    }
    // The parser's own message quotes the text it stopped at: never shown.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a parse error comes back as a discarded value.
    if (json.is_discarded() || !json.is_object()) {
        log.Write(prefix + " is not a JSON object; ignoring it");
        return settings;
    }
    for (const auto& [name, value] : json.items()) {
        // A text of 4096 bytes is kept; one of 4097, or a number, leaves only its name in
        // _unusable.
        if (value.is_string() && value.get_ref<const std::string&>().size() <= MAX_TEXT_BYTES) {
            settings._texts.emplace(name, value.get<std::string>());
        } else {
            settings._unusable.insert(name);
        }
    }
    return settings;
}

std::optional<std::string> SettingsFile::Text(std::string_view name) const {
    if (const auto found = _texts.find(name); found != _texts.end()) return found->second;
    if (_unusable.contains(name)) {
        _log->Write(_what + ": " + Quoted(name) + " in " + _path +
                    " is not a text of at most " + std::to_string(MAX_TEXT_BYTES) +
                    " bytes; ignoring it");
    }
    return std::nullopt;
}

}  // namespace lf
