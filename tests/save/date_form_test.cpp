/*
 * Checks the conversion between an instant and the single 64-bit number in which the save file
 * keeps dates. The number holds ticks of 100 nanoseconds since year one in its low 62 bits and the
 * kind of date in its top two. Writing always marks the date as local, while reading accepts each
 * kind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/save/date_form.h"

namespace {

using game::DateInstant;
using game::Ticks;

constexpr std::int64_t kLocalBit = std::numeric_limits<std::int64_t>::min();  // bit 63

TEST(DateForm, StoresUtcTicksSinceYearOneWithTheLocalKindBit) {
    // 2024-03-01 12:00:00 UTC is 638448912000000000 ticks after 0001-01-01.
    const DateInstant instant{std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} +
                              std::chrono::hours{12}};
    const std::int64_t stored = game::toDateForm(instant);
    // The kind bit is also the sign bit, so a stored local date is negative.
    EXPECT_LT(stored, 0);
    EXPECT_EQ(stored, 638448912000000000 | kLocalBit);

    const auto read = game::fromDateForm(stored);
    EXPECT_EQ(read.instant, instant);
    EXPECT_EQ(read.kind, game::DateKind::Local);
}

TEST(DateForm, ReadsEveryKindAndWrapsTimesJustBeforeYearOne) {
    // The instant type counts from 1970, so year one lies this many ticks before its zero.
    const DateInstant yearOne{Ticks{-621355968000000000}};
    EXPECT_EQ(game::fromDateForm(0).instant, yearOne);
    EXPECT_EQ(game::fromDateForm(0).kind, game::DateKind::Unspecified);
    // The shift binds tighter than the bitwise or, so this is bit 62 with 5 ticks below it.
    EXPECT_EQ(game::fromDateForm(std::int64_t{1} << 62 | 5).kind, game::DateKind::Utc);
    EXPECT_EQ(game::fromDateForm(std::int64_t{1} << 62 | 5).instant, yearOne + Ticks{5});

    // An hour before year one in UTC, as a local midnight east of Greenwich would give.
    const DateInstant early = yearOne - std::chrono::hours{1};
    const std::int64_t stored = game::toDateForm(early);
    EXPECT_LT(stored, 0);
    EXPECT_EQ(game::fromDateForm(stored).instant, early);
}

TEST(DateForm, NowRoundTrips) {
    const DateInstant now = game::nowInstant();
    // Exact equality holds because the instant is already in whole ticks, so nothing is rounded
    // away.
    EXPECT_EQ(game::fromDateForm(game::toDateForm(now)).instant, now);
}

}  // namespace
