#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/DateLocale.h"
#include "engine/services/DateTime.h"

namespace lf {

// Local dates for the game: today, the short and full text forms in the device
// locale, reading the full form back, and whole days between dates. The clock
// can be held at a set time for tests.
class Calendar {
public:
    // Which clock and locale are the app's choice (a test holds the clock still):
    // whoever builds the engine provides it; Engine::Get never makes one.
    static constexpr bool MUST_BE_PROVIDED = true;
    // Short form: two-digit day, month and year with the locale's separator.
    static constexpr std::string_view SHORT_PATTERN = "dd/MM/yy";

    // The system clock in local time and the device locale.
    Calendar();
    explicit Calendar(DateLocale locale);

    // Holds the clock at `now` until UseSystemClock.
    void SetNow(const DateTime& now) { _fixedNow = now; }
    void UseSystemClock() { _fixedNow.reset(); }
    DateTime Now() const;
    // Today's local date at midnight.
    DateTime Today() const { return Now().Date(); }

    void SetLocale(DateLocale locale) { _locale = std::move(locale); }
    const DateLocale& Locale() const { return _locale; }

    // Pattern letters: d dd (day), M MM (month), yy yyyy (year), H HH (0-23 hour),
    // h hh (1-12 hour), m mm (minute), s ss (second), tt (AM/PM designator). '/' is
    // the locale's date separator; text in quotes, or after a backslash, is kept as
    // written; other characters, and letter runs of other lengths, stand for themselves.
    std::string Format(const DateTime& value, std::string_view pattern) const;
    // Reads text written with the pattern; nullopt unless all of it matches and makes a
    // valid date. Two-digit years fall in 1950-2049; fields the pattern lacks are the
    // earliest (day 1, month 1, year 1, midnight).
    std::optional<DateTime> Parse(std::string_view text, std::string_view pattern) const;

    std::string ShortForm(const DateTime& value) const { return Format(value, SHORT_PATTERN); }
    // The locale's short date and long time, e.g. "3/1/2024 2:05:09 PM" in en-US.
    std::string FullForm(const DateTime& value) const;
    std::optional<DateTime> ParseFull(std::string_view text) const;

    // Whole days from a to b, by date alone (negative when b is earlier).
    static int DaysBetween(const DateTime& a, const DateTime& b);

private:
    std::string FullPattern() const;

    DateLocale _locale;
    std::optional<DateTime> _fixedNow;
};

}  // namespace lf
