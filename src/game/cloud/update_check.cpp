#include "game/cloud/update_check.h"

#include "engine/app_log.h"

namespace game {

bool okForUpdateCheck(std::int64_t oldDateLong, DateInstant currentDate) {
    const auto span = currentDate - fromDateForm(oldDateLong).instant;
    APP_LOG("difference in Days:" << std::chrono::duration_cast<std::chrono::days>(span).count());
    // A clock set back (or a date from a clock that was ahead) must not hold the check off for
    // however long it takes to catch up.
    if (span < Ticks::zero()) return true;
    return std::chrono::duration_cast<std::chrono::hours>(span).count() > 11;
}

}  // namespace game
