/*
 * Writes vectors as text and hashes them consistently with their exact equality.
 */
#include "engine/vec.h"

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Vec3 v) {
    // Saved and restored so that the caller's own number formatting survives.
    const auto flags = out.flags();
    const auto precision = out.precision();
    out << std::fixed << std::setprecision(2) << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    out.flags(flags);
    out.precision(precision);
    return out;
}

std::size_t Vec3Hash::operator()(const Vec3& v) const noexcept {
    // Hash the bit patterns; +0 and -0 differ in bits but compare equal, so fold them first.
    auto bits = [](float f) {
        const float folded = f == 0.0f ? 0.0f : f;
        std::uint32_t out = 0;
        std::memcpy(&out, &folded, sizeof out);
        return out;
    };
    std::uint64_t h = bits(v.x);
    // Multiplying between components makes their order count, so swapping x and y generally
    // changes the hash.
    h = h * 0x9E3779B97F4A7C15ull ^ bits(v.y);
    h = h * 0x9E3779B97F4A7C15ull ^ bits(v.z);
    // Folds high bits into the low ones, which often choose the bucket.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace engine
