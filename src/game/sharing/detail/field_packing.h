#pragma once
// The fields of a packed level: numbers, flags and floats go to a bit stream, the bytes of
// every text to a text of their own (compressed apart from the bits when that pays). Each field
// is written in the shortest form that reads back to exactly the same value, with a longer form
// kept for the rest, so a record always comes back as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/vec.h"
#include "game/sharing/detail/bit_stream.h"

namespace game::detail {

// A place on the board as a block: points at block centres (n + 0.5, z = 0) are written as
// block steps from the point before, the others as three floats.
struct BlockCursor {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct FieldWriter {
    BitWriter bits;
    std::string text;

    void string(std::string_view value);
    void float32(float value);
    // Zero, the most common value of a bound or a goal, is one bit.
    void optionalFloat32(float value);
    // `blocksOnly`: the reader was told every point is a block centre, so no flag says it.
    void point(const engine::Vec3& value, BlockCursor& cursor, bool blocksOnly);
};

struct FieldReader {
    BitReader bits;
    std::string_view text;

    std::optional<std::string> string();
    std::optional<float> float32();
    std::optional<float> optionalFloat32();
    std::optional<engine::Vec3> point(BlockCursor& cursor, bool blocksOnly);
};

// True when the point is a block centre that point() writes as steps.
bool isBlockCentre(const engine::Vec3& value);
// The float's bits: 0.0 and -0.0 differ, as their stored texts do.
std::uint32_t bitsOf(float value);

}  // namespace game::detail
