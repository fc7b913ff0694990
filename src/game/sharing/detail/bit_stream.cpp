/*
 * Packs values into a byte string bit by bit and takes them out again. Numbers, signed numbers and
 * flags all go through bits(), which alone moves the position. The stream has no marks between
 * fields, so the reads must match the writes in kind, width and order.
 */
#include "game/sharing/detail/bit_stream.h"

#include <cassert>

namespace game::detail {
namespace {

constexpr int kMaxBits = 32;

// -1 becomes 1, 1 becomes 2 and -2 becomes 3. Shifting the unsigned bits keeps the lowest int32
// defined: it becomes UINT32_MAX.
std::uint32_t zigzag(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? ~(bits << 1) : bits << 1;
}

std::int32_t unzigzag(std::uint32_t value) {
    const std::uint32_t magnitude = value >> 1;
    return static_cast<std::int32_t>((value & 1) != 0 ? ~magnitude : magnitude);
}

int bitWidth(std::uint64_t value) {
    int width = 0;
    for (; value != 0; value >>= 1) ++width;
    return width;
}

}  // namespace

void BitWriter::bits(std::uint32_t value, int count) {
    assert(count >= 0 && count <= kMaxBits);
    for (int i = count - 1; i >= 0; --i) {
        if (used_ == 0) bytes_ += '\0';
        if (((value >> i) & 1) != 0)
            bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> used_));
        used_ = (used_ + 1) % 8;
    }
}

void BitWriter::number(std::uint32_t value) {
    // value + 1 in binary, after as many zeros as it has bits past the first.
    const std::uint64_t shifted = std::uint64_t{value} + 1;
    // For 4, shifted is 5, binary 101: two zeros, the leading 1, then 01. UINT32_MAX gives a width
    // of 33, hence the 64-bit type.
    const int width = bitWidth(shifted);
    bits(0, width - 1);
    bits(1, 1);
    bits(static_cast<std::uint32_t>(shifted), width - 1);
}

void BitWriter::signedNumber(std::int32_t value) {
    number(zigzag(value));
}

std::string BitWriter::bytes() const {
    return bytes_;
}

std::optional<std::uint32_t> BitReader::bits(int count) {
    assert(count >= 0 && count <= kMaxBits);
    // Tested before any bit is taken, so a failed read leaves the position where it was.
    if (static_cast<std::size_t>(count) > bytes_.size() * 8 - at_) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i, ++at_) {
        const auto byte = static_cast<unsigned char>(bytes_[at_ / 8]);
        value = (value << 1) | ((byte >> (7 - at_ % 8)) & 1U);
    }
    return value;
}

std::optional<bool> BitReader::flag() {
    const auto bit = bits(1);
    if (!bit) return std::nullopt;
    return *bit == 1;
}

std::optional<std::uint32_t> BitReader::number() {
    int zeros = 0;
    for (;;) {
        const auto bit = bits(1);
        if (!bit) return std::nullopt;
        if (*bit == 1) break;
        // 32 zeros are still allowed, since UINT32_MAX is written with that many.
        if (++zeros > kMaxBits) return std::nullopt;
    }
    const auto rest = bits(zeros);
    if (!rest) return std::nullopt;
    const std::uint64_t value = ((std::uint64_t{1} << zeros) | *rest) - 1;
    // After 32 zeros only a rest of 0 fits; any other passes UINT32_MAX.
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> BitReader::signedNumber() {
    const auto value = number();
    if (!value) return std::nullopt;
    return unzigzag(*value);
}

bool BitReader::atEnd() const {
    // A whole byte left over is not filling, even when it is zero.
    if (bytes_.size() * 8 - at_ >= 8) return false;
    BitReader rest = *this;
    const int left = static_cast<int>(bytes_.size() * 8 - at_);
    return rest.bits(left) == 0U;
}

}  // namespace game::detail
