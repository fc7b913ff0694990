// What the reader accepts, the writer writes back in a form the reader takes to the same
// record; the same for a single level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/save/record_json.h"

namespace {

template <class Parse>
void roundTrip(std::string_view json, Parse parse) {
    const auto first = parse(json);
    if (!first) return;
    const std::string written = game::toJson(*first.value);
    const auto second = parse(written);
    if (!second || !second.dropped.empty() || !(*second.value == *first.value)) std::abort();
    if (game::toJson(*second.value) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    roundTrip(json, [](std::string_view text) { return game::parseSaveDAO(text); });
    roundTrip(json, [](std::string_view text) { return game::parseLevel(text); });
    return 0;
}
