#pragma once
// Bits written and read one field at a time, most significant first. Small numbers cost few
// bits: an unsigned number is an Exp-Golomb code (0 is one bit, 1 and 2 three, 3 to 6 five,
// ...), a signed one the same code of its zigzag form (0, -1, 1, -2, ...).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::detail {

class BitWriter {
  public:
    void bits(std::uint32_t value, int count);
    void flag(bool value) { bits(value ? 1 : 0, 1); }
    void number(std::uint32_t value);
    void signedNumber(std::int32_t value);
    // The bits so far, the last byte filled with zeros.
    std::string bytes() const;

  private:
    std::string bytes_;
    int used_ = 0;  // bits used in the last byte; 0 when it is full or there is none
};

// Every read answers none once the bits run out or a number is longer than 32 bits.
class BitReader {
  public:
    explicit BitReader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::uint32_t> bits(int count);
    std::optional<bool> flag();
    std::optional<std::uint32_t> number();
    std::optional<std::int32_t> signedNumber();
    // True when only the zero bits that fill the last byte are left.
    bool atEnd() const;

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;  // in bits
};

}  // namespace game::detail
