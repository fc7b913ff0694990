#pragma once
// The bytes between a code's version and its checksum, for one version of the format.
#include <optional>
#include <string>
#include <string_view>

#include "game/sharing/share_code.h"

namespace game::detail {

struct PayloadRead {
    std::optional<SharedLevel> shared;
    std::string problem;  // for the player, when there is no level
};

// Version 1: the level record's JSON, the solution and its taps as text, with the digits taken
// out (packed_text.h), all of it compressed with a preset dictionary.
PayloadRead readPayloadV1(std::string_view payload);

// Version 2: the level and its solution field by field, in as few bits as each value needs,
// and their texts apart, compressed when that makes them shorter.
std::string writePayloadV2(const SharedLevel& shared);
PayloadRead readPayloadV2(std::string_view payload);

}  // namespace game::detail
