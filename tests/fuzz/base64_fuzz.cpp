// Any text either decodes to bytes that encode back to the same text (less its surrounding
// whitespace), or is refused; any bytes survive an encode and decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/save/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const auto decoded = game::base64Decode(input)) {
        std::string_view trimmed = input;
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (!trimmed.empty() && blank(trimmed.front())) trimmed.remove_prefix(1);
        while (!trimmed.empty() && blank(trimmed.back())) trimmed.remove_suffix(1);
        if (game::base64Encode(*decoded) != trimmed) std::abort();
    }

    const auto back = game::base64Decode(game::base64Encode(input));
    if (!back || *back != input) std::abort();
    return 0;
}
