#pragma once

#include <compare>
#include <cstdint>

namespace lf {

// A local calendar date and time of day, to the second. Fields compare in order,
// so comparison is chronological.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;

    // The same day at midnight.
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // Year 1 to 9999, a real day of its month, a time within the day.
    bool IsValid() const;
    // Days from 1970-01-01 to this date (time ignored; negative before it).
    std::int64_t DayNumber() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
};

}  // namespace lf
