/*
 * Checks how Calendar formats and parses dates, counts days and reports the current time, and how
 * DateLocale is chosen from a name or the environment. Most tests walk a table of cases and print
 * the case on failure. Calendars are usually built from a named preset, so the machine's own
 * locale does not affect the result. Time fields left out of a DateTime are zero, which makes a
 * bare date mean midnight.
 */
#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include "engine/services/Calendar.h"

namespace lf {

// Found by GoogleTest next to DateTime, for readable failures.
void PrintTo(const DateTime& d, std::ostream* out) {
    *out << d.year << '-' << d.month << '-' << d.day << ' ' << d.hour << ':' << d.minute << ':'
         << d.second;
}

namespace {

// The preset is dereferenced without a check, so `locale` must be a name that Preset knows; for
// others it gives nullopt.
Calendar In(const char* locale) { return Calendar(*DateLocale::Preset(locale)); }

// Goes through GoogleTest's printer, which picks up PrintTo above.
std::string Show(const DateTime& d) { return testing::PrintToString(d); }

TEST(Calendar, ShortAndFullFormsFollowTheLocale) {
    struct Case {
        const char* locale;
        DateTime when;
        const char* shortForm;
        const char* fullForm;
    };
    // The short form puts the day first in each of these locales, even en-US: 1 March is
    // "01/03/24" there, while its full form is "3/1/2024". The en-US rows also cover the 12-hour
    // clock, where midnight is 12 AM, noon is 12 PM and 13:05:09 becomes 1:05:09 PM.
    const Case cases[] = {
        {"en-US", {2024, 3, 1, 0, 0, 0}, "01/03/24", "3/1/2024 12:00:00 AM"},
        {"en-US", {2024, 12, 31, 13, 5, 9}, "31/12/24", "12/31/2024 1:05:09 PM"},
        {"en-US", {2024, 7, 4, 12, 0, 0}, "04/07/24", "7/4/2024 12:00:00 PM"},
        {"de-DE", {2024, 3, 1, 0, 0, 0}, "01.03.24", "01.03.2024 00:00:00"},
        {"de-DE", {2024, 12, 31, 13, 5, 9}, "31.12.24", "31.12.2024 13:05:09"},
        {"en-GB", {2009, 6, 5, 23, 59, 59}, "05/06/09", "05/06/2009 23:59:59"},
    };
    for (const auto& c : cases) {
        const Calendar calendar = In(c.locale);
        EXPECT_EQ(calendar.ShortForm(c.when), c.shortForm) << c.locale;
        EXPECT_EQ(calendar.FullForm(c.when), c.fullForm) << c.locale;
        EXPECT_EQ(calendar.ParseFull(c.fullForm), c.when) << c.locale << " " << c.fullForm;
    }
}

TEST(Calendar, TheFullFormReadsBackThroughoutADay) {
    for (const char* locale : {"en-US", "de-DE", "en-GB"}) {
        const Calendar calendar = In(locale);
        for (int hour = 0; hour < 24; ++hour) {
            // Minute and second differ in every round, so swapping them would be noticed: hour 0
            // gives 00:01:59 and hour 23 gives 23:47:36. The date is a leap day, which has to be
            // accepted as well.
            const DateTime when{2024, 2, 29, hour, hour * 2 + 1, 59 - hour};
            EXPECT_EQ(calendar.ParseFull(calendar.FullForm(when)), when)
                << locale << " " << calendar.FullForm(when);
        }
    }
}

TEST(Calendar, TextThatIsNotAFullDateDoesNotParse) {
    const Calendar us = In("en-US");
    // Parsing is strict: a text that only starts like a date, or names an impossible day or time,
    // gives nullopt and is not adjusted. One "AM" has its own literal because its A would
    // otherwise be read as part of the hex escape before it.
    const char* texts[] = {
        "",
        "yesterday",
        "3/1/2024",                   // no time
        "3/1/2024 1:00:00",           // no AM/PM
        "3/1/2024 1:00:00 AM later",  // trailing text
        "13/1/2024 1:00:00 AM",       // month 13
        "2/30/2024 1:00:00 AM",       // no such day
        "2/29/2023 1:00:00 AM",       // not a leap year
        "3/1/2024 13:00:00 PM",       // not a 12-hour time
        "3/1/2024 0:00:00 AM",
        "3/1/2024 1:60:00 AM",
        "3/1/24 1:00:00 AM",    // year needs four digits
        "01.03.2024 00:00:00",  // another locale's text
        ("3/1/2024 1:00:00 \xe2\x80\xaf"
         "AM"),
        "\xef\xbc\x93/1/2024 1:00:00 AM",  // a full-width digit
    };
    for (const char* text : texts) EXPECT_EQ(us.ParseFull(text), std::nullopt) << text;
}

TEST(Calendar, DateChangedLocalesDoNotReadEachOther) {
    // A registration day written before the device switched to German.
    const std::string stored = In("en-US").FullForm({2024, 3, 1, 9, 30, 0});
    // The stored text has slashes and AM, while the German form needs dots and a 24-hour time. The
    // result must be nullopt and not a date with day and month swapped.
    EXPECT_EQ(In("de-DE").ParseFull(stored), std::nullopt);
}

TEST(Calendar, FormatSupportsEachPatternLetter) {
    // Single-digit fields show the difference between padded and plain letters, such as "5" and
    // "05". The evening date shows that two-digit values are not cut and that hour 19 becomes 7
    // PM.
    const DateTime when{2009, 6, 5, 7, 8, 9};
    const DateTime evening{2009, 11, 25, 19, 48, 33};
    struct Case {
        DateTime when;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {when, "d dd M MM yy yyyy", "5 05 6 06 09 2009"},
        {when, "H HH h hh m mm s ss tt", "7 07 7 07 8 08 9 09 AM"},
        {evening, "d dd M MM H HH h hh m mm s ss tt", "25 25 11 11 19 19 7 07 48 48 33 33 PM"},
        {when, "yyyy/MM/dd", "2009.06.05"},  // '/' is the date separator
        {when, "'d' d \\M M", "d 5 M 6"},    // quoted and escaped letters stay as written
        {when, "ddd y", "ddd y"},            // runs this calendar does not know
    };
    // The German locale makes the separator rule visible, because '/' in a pattern comes out as a
    // dot.
    const Calendar de = In("de-DE");
    for (const auto& c : cases) EXPECT_EQ(de.Format(c.when, c.pattern), c.text) << c.pattern;
    // Parse treats '/' in the same way, and a pattern without a time gives midnight.
    EXPECT_EQ(de.Parse("2009.06.05", "yyyy/MM/dd"), (DateTime{2009, 6, 5}));
}

TEST(Calendar, WholeDaysBetweenDates) {
    struct Case {
        DateTime from;
        DateTime to;
        int days;
    };
    // The sign follows the direction, so a later `from` gives a negative count, as in 15 to 1
    // March with -14. The last row crosses 1 January 1970, so the count must also hold for dates
    // on both sides of it.
    const Case cases[] = {
        {{2024, 3, 1, 0, 0, 0}, {2024, 3, 1, 23, 59, 59}, 0},
        {{2024, 3, 1, 23, 59, 59}, {2024, 3, 2, 0, 0, 0}, 1},  // dates, not hours
        {{2024, 1, 31}, {2024, 2, 1}, 1},                      // month end
        {{2024, 4, 30}, {2024, 5, 1}, 1},
        {{2024, 2, 28}, {2024, 3, 1}, 2},  // leap year
        {{2023, 2, 28}, {2023, 3, 1}, 1},
        {{1900, 2, 28}, {1900, 3, 1}, 1},   // century, not leap
        {{2000, 2, 28}, {2000, 3, 1}, 2},   // fourth century, leap
        {{2023, 12, 31}, {2024, 1, 1}, 1},  // year end
        {{2023, 1, 1}, {2024, 1, 1}, 365},
        {{2024, 1, 1}, {2025, 1, 1}, 366},
        {{2024, 3, 15}, {2024, 3, 1}, -14},
        {{1969, 12, 31}, {1970, 1, 2}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calendar::DaysBetween(c.from, c.to), c.days)
            << Show(c.from) << " -> " << Show(c.to);
    }
}

TEST(Calendar, TodayIsTheSetDateAtMidnight) {
    Calendar calendar;
    calendar.SetNow({2024, 3, 1, 15, 30, 10});
    EXPECT_EQ(calendar.Now(), (DateTime{2024, 3, 1, 15, 30, 10}));
    EXPECT_EQ(calendar.Today(), (DateTime{2024, 3, 1}));

    // The real date is not known here, so only its properties are checked: it is valid, and
    // removing the time of day changes nothing.
    calendar.UseSystemClock();
    const DateTime today = calendar.Today();
    EXPECT_TRUE(today.IsValid());
    EXPECT_EQ(today, today.Date());
}

TEST(Calendar, DateTimesCompareInTimeOrder) {
    EXPECT_LT((DateTime{2023, 12, 31, 23, 59, 59}), (DateTime{2024, 1, 1}));
    // One second past midnight comes before one minute past, so minutes have to be compared before
    // seconds.
    EXPECT_LT((DateTime{2024, 1, 1, 0, 0, 1}), (DateTime{2024, 1, 1, 0, 1, 0}));
    EXPECT_EQ((DateTime{2024, 1, 1}), (DateTime{2024, 1, 1, 0, 0, 0}));
}

TEST(DateLocale, TheDeviceLocaleComesFromItsName) {
    struct Case {
        const char* posix;
        const char* preset;
    };
    // The encoding after the dot does not matter. German is chosen by language, so de_AT gets
    // de-DE, while English needs the region GB to get en-GB. Other names fall back to en-US.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"de_AT", "de-DE"},
        {"en_GB.UTF-8", "en-GB"}, {"en_US.UTF-8", "en-US"},
        {"en_AU.UTF-8", "en-US"}, {"C", "en-US"},
        {"POSIX", "en-US"},       {"", "en-US"},
        {"fr_FR@euro", "en-US"},
    };
    for (const auto& c : cases) {
        // Comparing the short date pattern is enough, because it differs between the three
        // presets.
        EXPECT_EQ(DateLocale::FromPosixName(c.posix).shortDatePattern,
                  DateLocale::Preset(c.preset)->shortDatePattern)
            << c.posix;
    }
    EXPECT_EQ(DateLocale::Preset("xx-XX"), std::nullopt);
}

TEST(DateLocale, TheEnvironmentFollowsPosixPrecedence) {
    // LC_ALL is removed first, as it would outrank the other two. LC_TIME then has to win over
    // LANG, although LANG names a different locale.
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv time("LC_TIME", "en_GB.UTF-8");
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(DateLocale::FromEnvironment().shortDatePattern, "dd/MM/yyyy");
    {
        // Applies only inside this block; at its end LC_ALL is unset again, which the last check
        // depends on.
        ScopedEnv override("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(DateLocale::FromEnvironment().shortDatePattern, "dd.MM.yyyy");
    }
    // With this and the next line all three variables are unset, so the fallback to the en-US
    // pattern is what remains.
    ScopedEnv noTime("LC_TIME", std::nullopt);
    ScopedEnv noLang("LANG", std::nullopt);
    EXPECT_EQ(DateLocale::FromEnvironment().shortDatePattern, "M/d/yyyy");
}

}  // namespace
}  // namespace lf
