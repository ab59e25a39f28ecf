/*
 * Converts dates to text and back through one small pattern language. Tokenize turns a pattern
 * into fields and literal text; Format writes those tokens and Parse consumes them from the input,
 * so both directions share one reading of the pattern. The locale supplies the date separator, the
 * AM/PM words and the patterns behind the full form. Patterns are split anew on each call, and no
 * parsing state is kept between calls.
 */
#include "engine/services/Calendar.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace lf {

namespace {

enum class Field { Literal, Day, Month, Year2, Year4, Hour24, Hour12, Minute, Second, AmPm };

// For a field, width is the length of its letter run: the least digits to write and the rule for
// how many to read. Literals use text and have width 0.
struct Token {
    Field field;
    int width;
    std::string text;
};

// Case matters: M is the month and m the minute, H the 24-hour and h the 12-hour clock. A run with
// no meaning here, such as "MMM" or "yyy", gives nullopt and Tokenize keeps it as plain text.
std::optional<Field> FieldFor(char letter, std::size_t run) {
    const bool short_ = run == 1 || run == 2;
    switch (letter) {
        case 'd':
            return short_ ? std::optional(Field::Day) : std::nullopt;
        case 'M':
            return short_ ? std::optional(Field::Month) : std::nullopt;
        case 'H':
            return short_ ? std::optional(Field::Hour24) : std::nullopt;
        case 'h':
            return short_ ? std::optional(Field::Hour12) : std::nullopt;
        case 'm':
            return short_ ? std::optional(Field::Minute) : std::nullopt;
        case 's':
            return short_ ? std::optional(Field::Second) : std::nullopt;
        case 'y':
            if (run == 2) return Field::Year2;
            if (run == 4) return Field::Year4;
            return std::nullopt;
        case 't':
            return run == 2 ? std::optional(Field::AmPm) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// With separator '.', "d/MM 'at' HH" becomes Day (width 1), ".", Month (2), " at ", Hour24 (2):
// adjacent literal pieces merge into one token.
std::vector<Token> Tokenize(std::string_view pattern, char separator) {
    std::vector<Token> tokens;
    auto literal = [&tokens](std::string_view text) {
        if (!tokens.empty() && tokens.back().field == Field::Literal) {
            tokens.back().text += text;
        } else {
            tokens.push_back({Field::Literal, 0, std::string(text)});
        }
    };
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // An unclosed quote makes find return npos; clamped to the pattern's size, it turns
            // the rest into literal text, and i then lands past the end and stops the loop.
            const std::size_t close = std::min(pattern.find(c, i + 1), pattern.size());
            literal(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) literal(pattern.substr(i + 1, 1));
            i += 2;
        } else if (c == '/') {
            literal(std::string_view(&separator, 1));
            ++i;
        } else {
            // The whole run is measured before it is looked up, so "ddd" is one unknown run of
            // three and not "dd" followed by "d".
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c) ++run;
            if (const auto field = FieldFor(c, run)) {
                tokens.push_back({*field, static_cast<int>(run), {}});
            } else {
                literal(pattern.substr(i, run));
            }
            i += run;
        }
    }
    return tokens;
}

// The width counts digits without the sign and never cuts: -7 at width 2 gives "-07", 2024 at
// width 2 stays "2024". Widening before the negation matters because the lowest int has no
// positive counterpart.
std::string Pad(int value, int width) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    if (digits.size() < static_cast<std::size_t>(width)) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Folds ASCII letters only; other bytes must match exactly. An empty prefix is no match, otherwise
// an empty AM designator would accept every text and PM would never be tried.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.empty() || text.size() < prefix.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

}  // namespace

Calendar::Calendar() : _locale(DateLocale::FromEnvironment()) {}

Calendar::Calendar(DateLocale locale) : _locale(std::move(locale)) {}

DateTime Calendar::Now() const {
    if (_fixedNow) return *_fixedNow;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's buffer, where localtime would use a shared one. Years in it count from
    // 1900 and months from 0, hence the offsets below.
    localtime_r(&now, &local);
    // A leap second reads as the last second of its minute.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

std::string Calendar::Format(const DateTime& value, std::string_view pattern) const {
    std::string text;
    for (const Token& token : Tokenize(pattern, _locale.dateSeparator)) {
        switch (token.field) {
            case Field::Literal:
                text += token.text;
                break;
            case Field::Day:
                text += Pad(value.day, token.width);
                break;
            case Field::Month:
                text += Pad(value.month, token.width);
                break;
            case Field::Year2:
                // The second modulo keeps negative years in range: -1 % 100 is -1, which becomes
                // 99.
                text += Pad((value.year % 100 + 100) % 100, 2);
                break;
            case Field::Year4:
                text += Pad(value.year, 4);
                break;
            case Field::Hour24:
                text += Pad(value.hour, token.width);
                break;
            case Field::Hour12: {
                // Hours 0 and 12 both reduce to 0 and are shown as 12; 13 becomes 1.
                const int hour = (value.hour % 12 + 12) % 12;
                text += Pad(hour == 0 ? 12 : hour, token.width);
                break;
            }
            case Field::Minute:
                text += Pad(value.minute, token.width);
                break;
            case Field::Second:
                text += Pad(value.second, token.width);
                break;
            case Field::AmPm:
                text += value.hour < 12 ? _locale.amDesignator : _locale.pmDesignator;
                break;
        }
    }
    return text;
}

// The pattern must account for the whole text. Fields it doesn't name keep DateTime's defaults,
// and a field named twice takes the later value.
std::optional<DateTime> Calendar::Parse(std::string_view text, std::string_view pattern) const {
    std::size_t at = 0;
    // Reads between minDigits and maxDigits digits, as many as there are.
    auto number = [&](int minDigits, int maxDigits) -> std::optional<int> {
        int value = 0;
        int digits = 0;
        // Greedy, with no stepping back: for "dM", the text "111" reads as day 11, month 1, while
        // "11" fails because the day takes both digits. The longest field has four digits, so
        // value cannot overflow.
        while (digits < maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits < minDigits) return std::nullopt;
        return value;
    };

    DateTime result;
    std::optional<int> hour12;
    bool pm = false;
    for (const Token& token : Tokenize(pattern, _locale.dateSeparator)) {
        if (token.field == Field::Literal) {
            if (text.substr(at, token.text.size()) != token.text) return std::nullopt;
            at += token.text.size();
            continue;
        }
        if (token.field == Field::AmPm) {
            const std::string_view rest = text.substr(at);
            if (StartsWithIgnoringCase(rest, _locale.amDesignator)) {
                // Only remembered here, since the designator may stand before the hour in the
                // pattern; it is applied after the loop.
                pm = false;
                at += _locale.amDesignator.size();
            } else if (StartsWithIgnoringCase(rest, _locale.pmDesignator)) {
                pm = true;
                at += _locale.pmDesignator.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        // One letter takes one or two digits; longer runs take exactly their length.
        const int minDigits = token.width == 1 ? 1 : token.width;
        const int maxDigits = token.width == 1 ? 2 : token.width;
        const auto value = number(minDigits, maxDigits);
        if (!value) return std::nullopt;
        switch (token.field) {
            case Field::Day:
                result.day = *value;
                break;
            case Field::Month:
                result.month = *value;
                break;
            case Field::Year2:
                // Two-digit years pivot at 50: 49 is 2049, 50 is 1950.
                result.year = *value < 50 ? 2000 + *value : 1900 + *value;
                break;
            case Field::Year4:
                result.year = *value;
                break;
            case Field::Hour24:
                result.hour = *value;
                break;
            case Field::Hour12:
                hour12 = *value;
                break;
            case Field::Minute:
                result.minute = *value;
                break;
            case Field::Second:
                result.second = *value;
                break;
            case Field::Literal:
            case Field::AmPm:
                break;
        }
    }
    if (at != text.size()) return std::nullopt;
    if (hour12) {
        // Checked before the modulo, which would quietly turn 13 into 1. Then 12 AM gives 0, 12 PM
        // gives 12 and 3 PM gives 15; without a designator the hour counts as AM. This overrides a
        // 24-hour field in the same pattern.
        if (*hour12 < 1 || *hour12 > 12) return std::nullopt;
        result.hour = *hour12 % 12 + (pm ? 12 : 0);
    }
    // Fields were limited by digit count alone, so a month of 99 gets this far.
    if (!result.IsValid()) return std::nullopt;
    return result;
}

// Shared by FullForm and ParseFull, so what one writes the other reads by the same pattern.
std::string Calendar::FullPattern() const {
    return _locale.shortDatePattern + " " + _locale.longTimePattern;
}

std::string Calendar::FullForm(const DateTime& value) const { return Format(value, FullPattern()); }

std::optional<DateTime> Calendar::ParseFull(std::string_view text) const {
    return Parse(text, FullPattern());
}

// Signed: day numbers 100 and 103 give 3, and -3 with the arguments swapped.
int Calendar::DaysBetween(const DateTime& a, const DateTime& b) {
    return static_cast<int>(b.DayNumber() - a.DayNumber());
}

}  // namespace lf
