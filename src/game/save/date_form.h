#pragma once
// The stored form of lastUpdatedDate: 100-nanosecond ticks since 0001-01-01 00:00:00 UTC in
// bits 0 to 61, the time's kind in bits 62 and 63. We always store local times, whose kind
// sets the top bit, so every stored date is negative; 0 means never.
#include <chrono>
#include <cstdint>

namespace game {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateInstant = std::chrono::time_point<std::chrono::system_clock, Ticks>;

enum class DateKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

std::int64_t toDateForm(DateInstant instant);

struct StoredDate {
    DateInstant instant;
    DateKind kind{};
};
StoredDate fromDateForm(std::int64_t stored);

DateInstant nowInstant();

}  // namespace game
