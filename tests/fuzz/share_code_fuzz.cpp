// Any text is either refused or read as a level that writes back to a code reading the same.
// The input is also read with its checksum made right, so that changes to a seed code reach the
// payload behind it, and as the payload itself of a code of each version, so the inflater, the
// bit reader, the unpacking and the level checks behind the checksum are reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/sharing/detail/base64url.h"
#include "game/sharing/detail/deflate.h"
#include "game/sharing/share_code.h"

namespace {

void roundTrip(std::string_view text) {
    const game::ShareCodeRead read = game::readShareCode(text);
    if (!read.shared) {
        if (read.problem.empty()) std::abort();
        return;
    }
    const game::ShareCodeRead again = game::readShareCode(game::writeShareCode(*read.shared));
    if (!again.shared || !(*again.shared == *read.shared)) std::abort();
}

std::string withChecksum(char version, std::string_view payload) {
    std::string body = version + std::string(payload);
    const std::uint32_t crc = game::detail::crc32Of(body);
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((crc >> shift) & 0xFF);
    return version + game::detail::base64UrlEncode(std::string_view(body).substr(1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    roundTrip(input);

    constexpr std::size_t kCrcBytes = 4;
    if (!input.empty()) {
        const auto bytes = game::detail::base64UrlDecode(game::cleanShareCode(input.substr(1)));
        if (bytes && bytes->size() >= kCrcBytes)
            roundTrip(withChecksum(input.front(),
                                   std::string_view(*bytes).substr(0, bytes->size() - kCrcBytes)));
    }
    roundTrip(withChecksum('1', input));
    roundTrip(withChecksum(game::kShareCodeVersion, input));
    return 0;
}
