#pragma once
// Generational handles: an index into a pool plus the generation of the slot. Generation 0 is
// the null handle; a handle whose slot has since been freed reads as absent.
#include <compare>
#include <cstdint>
#include <functional>

namespace engine {

template <class T>
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool isNull() const { return generation == 0; }
    explicit operator bool() const { return !isNull(); }
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads a defaulted <=>
    friend auto operator<=>(Handle, Handle) = default;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept {
        // Both halves in one 64-bit value, hashed whole: a 32-bit std::size_t keeps both.
        return std::hash<std::uint64_t>{}(std::uint64_t{h.generation} << 32 | h.index);
    }
};
