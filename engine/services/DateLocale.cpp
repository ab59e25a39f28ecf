/*
 * Turns a locale name into one of three fixed sets of date and time patterns. FromEnvironment
 * passes the first non-empty variable to FromPosixName, which falls back to en-US, so that path
 * ends in a usable locale. Preset is the strict way in: it matches exact names and gives nothing
 * for others.
 */
#include "engine/services/DateLocale.h"

#include <cstdlib>

namespace lf {

namespace {

DateLocale EnUs() { return {'/', "M/d/yyyy", "h:mm:ss tt", "AM", "PM"}; }
DateLocale EnGb() { return {'/', "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"}; }
DateLocale DeDe() { return {'.', "dd.MM.yyyy", "HH:mm:ss", "AM", "PM"}; }

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<DateLocale> DateLocale::Preset(std::string_view name) {
    if (name == "en-US") return EnUs();
    if (name == "en-GB") return EnGb();
    if (name == "de-DE") return DeDe();
    return std::nullopt;
}

DateLocale DateLocale::FromPosixName(std::string_view posixName) {
    // "language_REGION.codeset@modifier": only language and region matter.
    const auto end = posixName.find_first_of(".@");
    // With no '.' or '@' the position is npos and the whole name is kept. "en_GB.UTF-8" becomes
    // "en_GB", then "en" and "GB".
    const std::string_view tag = posixName.substr(0, end);
    const auto split = tag.find_first_of("_-");
    const std::string_view language = tag.substr(0, split);
    const std::string_view region =
        split == std::string_view::npos ? std::string_view() : tag.substr(split + 1);

    if (SameLetters(language, "en") && SameLetters(region, "GB")) return EnGb();
    if (SameLetters(language, "de")) return DeDe();
    return EnUs();
}

DateLocale DateLocale::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so the next one decides. A non-empty one ends the
        // search even when its language is unknown.
        if (value != nullptr && value[0] != '\0') return FromPosixName(value);
    }
    return EnUs();
}

}  // namespace lf
