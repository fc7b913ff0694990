#pragma once
// What travels between the page's ngspice instance (web/ngspice_module.cpp) and the game's
// solver (ngspice_page.cpp): ngspice's reports as bytes, each side copying them into its own
// memory. Both sides include this file, so both read the same layout.
#include <ngspice/sharedspice.h>

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace game::ngspice_wire {

enum class Report : int {
    // A line of output; the bytes are its text.
    Text = 0,
    // The controlled exit; the number is the status, the bytes are "immediate" and "quit".
    Exit = 1,
    // One solved point; the number is the vector count, the bytes as packPoint writes them.
    Point = 2,
};

// Per vector its real and imaginary values and two flags (is_scale, is_complex); then the
// point's index; then the vectors' names, each ended by a NUL.
struct PackedValue {
    double real;
    double imaginary;
    unsigned char isScale;
    unsigned char isComplex;
};

inline void packPoint(const vecvaluesall& point, std::vector<char>& out) {
    const auto count = static_cast<std::size_t>(point.veccount > 0 ? point.veccount : 0);
    out.assign(count * sizeof(PackedValue) + sizeof(int), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const vecvalues& v = *point.vecsa[i];
        const PackedValue packed{v.creal, v.cimag, static_cast<unsigned char>(v.is_scale),
                                 static_cast<unsigned char>(v.is_complex)};
        std::memcpy(out.data() + i * sizeof(PackedValue), &packed, sizeof packed);
    }
    std::memcpy(out.data() + count * sizeof(PackedValue), &point.vecindex, sizeof(int));
    for (std::size_t i = 0; i < count; ++i) {
        const char* name = point.vecsa[i]->name ? point.vecsa[i]->name : "";
        out.insert(out.end(), name, name + std::strlen(name) + 1);
    }
}

// A point read back as ngspice's own records, pointing into the bytes (which must outlive it);
// false when the bytes do not hold `count` vectors.
struct UnpackedPoint {
    std::vector<vecvalues> values;
    std::vector<pvecvalues> pointers;
    vecvaluesall all{};
};

[[nodiscard]] inline bool unpackPoint(char* bytes, std::size_t length, int count,
                                      UnpackedPoint& out) {
    if (count < 0) return false;
    const auto n = static_cast<std::size_t>(count);
    const std::size_t fixed = n * sizeof(PackedValue) + sizeof(int);
    if (length < fixed) return false;
    out.values.resize(n);
    out.pointers.resize(n);
    char* name = bytes + fixed;
    char* const end = bytes + length;
    for (std::size_t i = 0; i < n; ++i) {
        PackedValue packed{};
        std::memcpy(&packed, bytes + i * sizeof(PackedValue), sizeof packed);
        char* nameEnd =
            static_cast<char*>(std::memchr(name, 0, static_cast<std::size_t>(end - name)));
        if (!nameEnd) return false;
        out.values[i] = vecvalues{name, packed.real, packed.imaginary, packed.isScale != 0,
                                  packed.isComplex != 0};
        out.pointers[i] = &out.values[i];
        name = nameEnd + 1;
    }
    std::memcpy(&out.all.vecindex, bytes + n * sizeof(PackedValue), sizeof(int));
    out.all.veccount = count;
    out.all.vecsa = out.pointers.data();
    return true;
}

}  // namespace game::ngspice_wire
