/*
 * Reads mirror writes bit for bit: nothing in the stream names a field, so a record must be read
 * in the order it was written and with the same blocksOnly. A string leaves only its length among
 * the bits, and the reader cuts that many bytes off the front of its text, which pairs each length
 * with its bytes. A float is tried as a short decimal and read back before that form is chosen.
 * Points are stepped from a cursor the caller holds, and both ends have to start it at the same
 * place.
 */
#include "game/sharing/detail/field_packing.h"

#include <cmath>
#include <cstring>

#include "engine/number_chars.h"

namespace game::detail {
namespace {

// Far past the board, and small enough that n + 0.5 is exact in a float.
constexpr std::int32_t kMaxBlock = 1 << 20;
// Past the exponents of every finite float's shortest digits.
constexpr std::int32_t kMaxExponent = 64;

float floatOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// value = mantissa x 10^exponent, from the float's shortest digits, with no trailing zero in
// the mantissa.
struct Decimal {
    std::int32_t mantissa = 0;
    std::int32_t exponent = 0;
};

// Goes through text, so the rounding is the parser's own: 15 and -1 become 15e-1 and read as 1.5.
// The exponent may come straight from a stream, hence the range check; a text the parser refuses
// gives none too.
std::optional<float> floatOf(const Decimal& decimal) {
    if (decimal.exponent < -kMaxExponent || decimal.exponent > kMaxExponent) return std::nullopt;
    const std::string text =
        std::to_string(decimal.mantissa) + "e" + std::to_string(decimal.exponent);
    float value = 0;
    const char* end = text.data() + text.size();
    const auto read = engine::parseChars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return value;
}

// None when the shortest digits do not read back to exactly these bits (non-finite values,
// negative zero).
std::optional<Decimal> decimalOf(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    const std::string text = engine::shortestChars(value);
    std::string digits;
    std::int32_t exponent = 0;
    bool afterPoint = false;
    bool negative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == 'e') {
            // Adds to the places already counted after the point: 1.5e-07 has -1 from its 5 and
            // then -7, giving 15 x 10^-8.
            exponent += std::stoi(text.substr(i + 1));
            break;
        } else {
            // A leading zero is no digit of the mantissa, yet after the point it still counts as a
            // place: 0.05 gives 5 and -2.
            if (!(digits.empty() && c == '0')) digits += c;
            if (afterPoint) --exponent;
        }
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // Nine digits always fit the mantissa. Whole values past 2^24 are written in full, every
    // digit of their integer, and take the longer form when that is more than nine.
    constexpr std::size_t kMaxDigits = 9;
    if (digits.size() > kMaxDigits) return std::nullopt;
    Decimal decimal;
    // Every digit was a zero. The sign is dropped here, so -0.0 reads back as 0.0 and fails the
    // comparison of bits below.
    if (digits.empty()) {
        exponent = 0;
    } else {
        decimal.mantissa = std::stoi(digits);
        if (negative) decimal.mantissa = -decimal.mantissa;
    }
    decimal.exponent = exponent;
    const auto back = floatOf(decimal);
    if (!back || bitsOf(*back) != bitsOf(value)) return std::nullopt;
    return decimal;
}

}  // namespace

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool isBlockCentre(const engine::Vec3& value) {
    const auto block = [](float coordinate) {
        return std::isfinite(coordinate) && std::abs(coordinate) < static_cast<float>(kMaxBlock) &&
               std::floor(coordinate) + 0.5F == coordinate;
    };
    // The reader gives a block's z as 0.0, so -0.0 has to go as floats to keep its sign.
    return block(value.x) && block(value.y) && bitsOf(value.z) == 0;
}

void FieldWriter::string(std::string_view value) {
    bits.number(static_cast<std::uint32_t>(value.size()));
    text += value;
}

void FieldWriter::float32(float value) {
    const auto decimal = decimalOf(value);
    bits.flag(!decimal);
    if (decimal) {
        bits.signedNumber(decimal->exponent);
        bits.signedNumber(decimal->mantissa);
    } else {
        bits.bits(bitsOf(value), 32);
    }
}

void FieldWriter::optionalFloat32(float value) {
    const bool zero = bitsOf(value) == 0;
    bits.flag(!zero);
    if (!zero) float32(value);
}

void FieldWriter::point(const engine::Vec3& value, BlockCursor& cursor, bool blocksOnly) {
    const bool block = isBlockCentre(value);
    // With blocksOnly the caller must have checked every point: floats written without the flag
    // would be read as steps.
    if (!blocksOnly) bits.flag(block);
    if (!block) {
        float32(value.x);
        float32(value.y);
        float32(value.z);
        return;
    }
    const BlockCursor next{static_cast<std::int32_t>(std::floor(value.x)),
                           static_cast<std::int32_t>(std::floor(value.y))};
    // From a cursor at 0, 190 the point 2.5, 191.5 is written as the steps 2 and 1, and the cursor
    // moves to 2, 191. Points written as floats leave it alone.
    bits.signedNumber(next.x - cursor.x);
    bits.signedNumber(next.y - cursor.y);
    cursor = next;
}

std::optional<std::string> FieldReader::string() {
    const auto size = bits.number();
    if (!size || *size > text.size()) return std::nullopt;
    std::string value(text.substr(0, *size));
    text.remove_prefix(*size);
    return value;
}

std::optional<float> FieldReader::float32() {
    const auto raw = bits.flag();
    if (!raw) return std::nullopt;
    if (*raw) {
        const auto value = bits.bits(32);
        if (!value) return std::nullopt;
        return floatOf(*value);
    }
    const auto exponent = bits.signedNumber();
    // A missing exponent skips the mantissa, so testing the last value covers both.
    const auto mantissa = exponent ? bits.signedNumber() : std::nullopt;
    if (!mantissa) return std::nullopt;
    return floatOf(Decimal{*mantissa, *exponent});
}

std::optional<float> FieldReader::optionalFloat32() {
    const auto set = bits.flag();
    if (!set) return std::nullopt;
    if (!*set) return 0.0F;
    return float32();
}

std::optional<engine::Vec3> FieldReader::point(BlockCursor& cursor, bool blocksOnly) {
    bool block = true;
    if (!blocksOnly) {
        const auto flag = bits.flag();
        if (!flag) return std::nullopt;
        block = *flag;
    }
    if (!block) {
        const auto x = float32();
        const auto y = x ? float32() : std::nullopt;
        const auto z = y ? float32() : std::nullopt;
        if (!z) return std::nullopt;
        return engine::Vec3{*x, *y, *z};
    }
    const auto dx = bits.signedNumber();
    const auto dy = dx ? bits.signedNumber() : std::nullopt;
    if (!dy) return std::nullopt;
    // Summed in 64 bits: a step from the stream can be large enough to overflow 32 before the
    // range is checked. A refused step leaves the cursor where it was.
    const std::int64_t x = std::int64_t{cursor.x} + *dx;
    const std::int64_t y = std::int64_t{cursor.y} + *dy;
    if (std::abs(x) >= kMaxBlock || std::abs(y) >= kMaxBlock) return std::nullopt;
    cursor = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    return engine::Vec3{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F, 0};
}

}  // namespace game::detail
