// A moment on the device's local calendar and wall clock, to the second, with the few
// calendar steps the daily reminder needs.
#pragma once

#include <cstdint>
#include <string>

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;

    // Seconds since 1970-01-01 00:00:00 on the same calendar, ignoring time zones; differences
    // of two such counts are the wall-clock span between the moments.
    int64_t SecondsSinceEpoch() const;
    static LocalDateTime FromSecondsSinceEpoch(int64_t seconds);
    LocalDateTime AddDays(int days) const;
    // "2026-12-23 15:12:00"
    std::string ToString() const;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend bool operator<(const LocalDateTime& a, const LocalDateTime& b) {
        return a.SecondsSinceEpoch() < b.SecondsSinceEpoch();
    }
};
