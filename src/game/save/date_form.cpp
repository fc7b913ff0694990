/*
 * Packs a time and its kind into one 64-bit integer and unpacks it again, shifting between the
 * Unix epoch and year 1.
 */
#include "game/save/date_form.h"

namespace game {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kKindShift = 62;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << kKindShift) - 1;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

}  // namespace

std::int64_t toDateForm(DateInstant instant) {
    std::int64_t ticks = instant.time_since_epoch().count() + kTicksAtUnixEpoch;
    // A local time just after year 1 can fall before it in UTC; the form wraps it around.
    if (ticks < 0) ticks += std::int64_t{1} << kKindShift;
    const auto kindBits = static_cast<std::uint64_t>(DateKind::Local) << kKindShift;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks & kTicksMask) | kindBits);
}

StoredDate fromDateForm(std::int64_t stored) {
    std::int64_t ticks = stored & kTicksMask;
    // Values within the last day below 2^62 are read as wrapped negatives, undoing the step in
    // toDateForm.
    if (ticks > (std::int64_t{1} << kKindShift) - kTicksPerDay)
        ticks -= std::int64_t{1} << kKindShift;
    // The shift is unsigned so that the top bit is not copied down: Local reads back as 2, not -2.
    const auto kind = static_cast<DateKind>(static_cast<std::uint64_t>(stored) >> kKindShift);
    return {DateInstant(Ticks(ticks - kTicksAtUnixEpoch)), kind};
}

DateInstant nowInstant() {
    return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

}  // namespace game
