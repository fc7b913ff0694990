// Every stored date reads back as some instant, and the instant of a stored local date is
// stored again as the same number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/save/date_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != sizeof(std::int64_t)) return -1;
    std::int64_t stored = 0;
    std::memcpy(&stored, data, sizeof stored);

    const game::StoredDate date = game::fromDateForm(stored);
    if (date.kind == game::DateKind::Local && game::toDateForm(date.instant) != stored)
        std::abort();
    const std::int64_t written = game::toDateForm(date.instant);
    if (game::fromDateForm(written).instant != date.instant) std::abort();
    return 0;
}
