// Any text is either refused or read as a level that writes back to a code reading the same;
// the input is also taken as the compressed body of a code with a correct checksum, so the
// inflater, the unpacking and the level checks behind the checksum are reached too.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    roundTrip(input);

    std::string body = std::string(1, game::kShareCodeVersion) + std::string(input);
    const std::uint32_t crc = game::detail::crc32Of(body);
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((crc >> shift) & 0xFF);
    roundTrip(game::kShareCodeVersion + game::detail::base64UrlEncode(body.substr(1)));
    return 0;
}
