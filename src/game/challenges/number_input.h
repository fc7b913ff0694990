#pragma once
// Numbers typed into the level editor's fields, read the same way whatever the system locale.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/number_chars.h"

namespace game {

// The whole text must be the number (surrounding spaces allowed), and a finite one; none
// otherwise. No game refuses a level more surely than one with an infinite bound.
template <class Number>
std::optional<Number> parseNumberInput(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Number value{};
    const auto [end, error] = [&] {
        if constexpr (std::is_floating_point_v<Number>) {
            return engine::parseChars(text.data(), text.data() + text.size(), value);
        } else {
            return std::from_chars(text.data(), text.data() + text.size(), value);
        }
    }();
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace game
