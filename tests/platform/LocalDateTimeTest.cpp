// Calendar steps of the local date-time: seconds since 1970 both ways and adding days.
#include <gtest/gtest.h>

#include "platform/LocalDateTime.h"

namespace {

TEST(LocalDateTime, SecondsSince1970BothWays) {
    struct Case {
        LocalDateTime t;
        int64_t seconds;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 3, 1, 0, 0, 0}, 951868800},
        {{2026, 12, 23, 15, 12, 0}, 1798038720},
        {{2038, 1, 19, 3, 14, 8}, 2147483648LL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.t.SecondsSinceEpoch(), c.seconds) << c.t.ToString();
        EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(c.seconds), c.t) << c.seconds;
    }
}

TEST(LocalDateTime, AddingDaysCrossesMonthsYearsAndLeapDays) {
    struct Case {
        LocalDateTime from;
        int days;
        LocalDateTime to;
    } cases[] = {
        {{2026, 12, 31, 15, 12, 0}, 1, {2027, 1, 1, 15, 12, 0}},
        {{2024, 2, 28, 15, 12, 0}, 1, {2024, 2, 29, 15, 12, 0}},
        {{2100, 2, 28, 15, 12, 0}, 1, {2100, 3, 1, 15, 12, 0}},
        {{2000, 2, 28, 15, 12, 0}, 1, {2000, 2, 29, 15, 12, 0}},
        {{2026, 4, 30, 1, 2, 3}, 1, {2026, 5, 1, 1, 2, 3}},
        {{2026, 3, 1, 0, 0, 0}, -1, {2026, 2, 28, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ToString();
    EXPECT_LT((LocalDateTime{2026, 12, 23, 15, 11, 59}), (LocalDateTime{2026, 12, 23, 15, 12, 0}));
    EXPECT_EQ((LocalDateTime{2026, 1, 2, 3, 4, 5}).ToString(), "2026-01-02 03:04:05");
}

}  // namespace
