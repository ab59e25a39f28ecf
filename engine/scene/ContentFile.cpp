#include "engine/scene/ContentFile.h"

#include "engine/scene/TextFile.h"

namespace lf {

namespace {

// Far above any authored file; a path naming a device cannot read forever.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;

// The byte at which brackets first nest deeper than the cap, or npos. Runs
// before the parser so a hostile file never builds a deep value.
std::size_t TooDeepAt(const std::string& text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

Expected<nlohmann::json> ParseJson(const std::string& text, const std::string& file) {
    using Result = Expected<nlohmann::json>;
    if (const std::size_t at = TooDeepAt(text); at != std::string::npos)
        return Result::Failure(file + ": nested deeper than " + std::to_string(MAX_JSON_DEPTH) +
                               " levels at byte " + std::to_string(at + 1));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return Result::Failure(file + ": malformed JSON at byte " + std::to_string(e.byte));
    } catch (const nlohmann::json::exception&) {
        // A number beyond a double's range (1e999) is the one other failure.
        return Result::Failure(file + ": a number is too large");
    }
}

Expected<nlohmann::json> ReadJsonFile(const std::string& path) {
    std::string error;
    const auto text = ReadTextFile(path, MAX_FILE_BYTES, error);
    if (!text) return Expected<nlohmann::json>::Failure(error);
    return ParseJson(*text, path);
}

}  // namespace lf
