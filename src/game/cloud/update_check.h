#pragma once
#include <cstdint>

#include "game/save/date_form.h"

namespace game {

// Whether the cloud configuration is asked for again: more than 11 whole hours since it was
// last applied (`oldDateLong`, in the stored date form), or the clock went backwards.
bool okForUpdateCheck(std::int64_t oldDateLong, DateInstant currentDate);

}  // namespace game
