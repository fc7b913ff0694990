/*
 * Reads circuit text and tap positions for the commands; an empty optional means success from
 * readCircuitText but refusal from parseTap.
 */
#include "tools/cli/circuit_input.h"

#include <unistd.h>

#include "engine/number_chars.h"

#include "game/save/file_io.h"

namespace cli {

std::optional<std::string> readCircuitText(const std::string& path, std::string& text) {
    game::FileText input =
        path == "-" ? game::readAll(STDIN_FILENO, "standard input") : game::readWholeFile(path);
    // This tests the optional, not the string, so an empty text passes; on failure the caller's
    // text stays unchanged.
    if (!input.text) return input.error;
    text = std::move(*input.text);
    // A trailing line break from an editor or a shell is not part of the stored string.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return std::nullopt;
}

std::optional<engine::Vec3> parseTap(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    float x = 0;
    float y = 0;
    const char* end = text.data() + text.size();
    const auto [xEnd, xError] = engine::parseChars(text.data(), text.data() + comma, x);
    const auto [yEnd, yError] = engine::parseChars(text.data() + comma + 1, end, y);
    // Each number must use up its whole side of the first comma: "1,2,3" is refused because y
    // stops at the second comma, short of the end.
    if (xError != std::errc{} || yError != std::errc{} || xEnd != text.data() + comma ||
        yEnd != end) {
        return std::nullopt;
    }
    return engine::Vec3{x, y, 0};
}

}  // namespace cli
