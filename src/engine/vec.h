#pragma once
// World-space vectors of 32-bit floats. The board lies in the plane z = 0.
#include <cmath>
#include <iosfwd>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Exact equality: board positions are copies of block centres, so they compare bit for bit.
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

inline float sqrMagnitude(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
inline float magnitude(Vec3 v) {
    return std::sqrt(sqrMagnitude(v));
}
inline float distance(Vec3 a, Vec3 b) {
    return magnitude(a - b);
}

// Approximate equality used for every comparison of positions that are not map keys.
inline bool approxEqual(Vec3 a, Vec3 b) {
    return sqrMagnitude(a - b) < 9.99999944e-11f;
}

inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The text form of a vector in log lines: "(1.50, -2.50, 0.00)".
std::ostream& operator<<(std::ostream& out, Vec3 v);

struct Vec3Hash {
    std::size_t operator()(const Vec3& v) const noexcept;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(Color, Color) = default;
};

inline Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
