#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lf {

// How a locale writes dates and times. In the patterns '/' stands for the date
// separator (see Calendar::Format).
struct DateLocale {
    char dateSeparator = '/';
    std::string shortDatePattern = "M/d/yyyy";
    std::string longTimePattern = "h:mm:ss tt";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";

    // "en-US", "en-GB" or "de-DE".
    static std::optional<DateLocale> Preset(std::string_view name);
    // Maps a POSIX locale name ("de_DE.UTF-8", "en_GB", "C") to a preset; a known
    // language with an unknown region gets that language's preset, anything else en-US.
    static DateLocale FromPosixName(std::string_view posixName);
    // The device locale: the first set of LC_ALL, LC_TIME and LANG.
    static DateLocale FromEnvironment();
};

}  // namespace lf
