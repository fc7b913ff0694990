/*
 * Turns the command line into a LaunchOptions, and that into the game's start-up configuration.
 * parseLaunchOptions walks the arguments once and hands texts with a form of their own to small
 * parsers, which return an empty optional for anything malformed; it then words a LaunchError for
 * the flag concerned. The number parsers accept a text only when it is consumed to its last
 * character, so trailing junk is refused. startupConfig needs the finished options, because a
 * profile chosen there outranks the one from the environment.
 */
#include "frontend/launch_options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/number_chars.h"

namespace frontend {
namespace {

// Two whole numbers joined by `separator` and nothing else, as "800x600" or "12,186".
std::optional<std::pair<int, int>> parsePair(std::string_view text, char separator) {
    // Splits at the first separator, then requires from_chars to stop exactly at the split and at
    // the end of the text. "800x600x2" fails because the second number stops at the second x, and
    // "x600" fails because an empty half is an error. from_chars skips no spaces and takes no plus
    // sign, but it does take a minus, so callers check the range themselves.
    const auto at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    std::pair<int, int> pair;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [firstEnd, firstError] = std::from_chars(begin, begin + at, pair.first);
    auto [secondEnd, secondError] = std::from_chars(begin + at + 1, end, pair.second);
    if (firstError != std::errc{} || secondError != std::errc{} || firstEnd != begin + at ||
        secondEnd != end)
        return std::nullopt;
    return pair;
}

std::optional<WindowSize> parseSize(const std::string& text) {
    const auto pair = parsePair(text, 'x');
    if (!pair) return std::nullopt;
    // Both limits are included: 64x64 passes, 63x600 does not. Negative numbers also get this far
    // and fall to the lower limit.
    const WindowSize size{pair->first, pair->second};
    // Beyond 16384 the software renderer's surfaces no longer fit in memory comfortably.
    if (size.width < 64 || size.height < 64 || size.width > 16384 || size.height > 16384) {
        return std::nullopt;
    }
    return size;
}

std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = engine::parseChars(text.data(), end, value);
    // The finite test is needed beside the sign test, because a NaN or a positive infinity would
    // get past value < 0. Zero is accepted.
    if (error != std::errc{} || last != end || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// "X,Y" as two whole numbers from 0 up.
std::optional<BoardCell> parseCell(std::string_view text) {
    const auto pair = parsePair(text, ',');
    // Only the lower bound is checked; no board is at hand here, so "5000,5000" still parses.
    if (!pair || pair->first < 0 || pair->second < 0) return std::nullopt;
    return BoardCell{pair->first, pair->second};
}

}  // namespace

std::optional<ScriptStep> boardStep(const std::string& text) {
    const std::string_view view(text);
    constexpr std::string_view tap = "board.tap:", drag = "board.drag:";
    if (view.starts_with(tap)) {
        const auto at = parseCell(view.substr(tap.size()));
        if (!at) return std::nullopt;
        // A tap goes down and comes up in the same block, so both ends are set alike.
        return ScriptStep{ScriptStep::Kind::BoardTap, text, *at, *at};
    }
    if (!view.starts_with(drag)) return std::nullopt;
    const std::string_view ends = view.substr(drag.size());
    // The first colon after the prefix parts the two ends: "1,2:3,4" gives 1,2 and 3,4. A further
    // colon lands in the second end, where parsePair refuses it.
    const auto colon = ends.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto from = parseCell(ends.substr(0, colon));
    const auto to = parseCell(ends.substr(colon + 1));
    if (!from || !to) return std::nullopt;
    return ScriptStep{ScriptStep::Kind::BoardDrag, text, *from, *to};
}

// Matches exactly, case included. Desktop has no name here: a run gets those settings by choosing
// no profile.
std::optional<Profile> profileNamed(const std::string& name) {
    if (name == "phone-release") return Profile::PhoneRelease;
    if (name == "phone-logs") return Profile::PhoneLogs;
    if (name == "dev") return Profile::Dev;
    return std::nullopt;
}

std::variant<game::MainConfig, LaunchError> startupConfig(const LaunchOptions& options,
                                                          const char* envProfile) {
    std::optional<Profile> profile = options.profile;
    // The environment counts only when the flag left the profile unset, so a bad value there goes
    // unreported beside a valid --profile. An empty value is treated as unset.
    if (!profile && envProfile && *envProfile) {
        profile = profileNamed(envProfile);
        if (!profile)
            return LaunchError{"VOLTWORK_PROFILE wants phone-release, phone-logs or dev, not '" +
                               std::string(envProfile) + "'"};
    }
    game::MainConfig config;
    // The desktop scene's own switches, used when no profile is chosen.
    config.readWriteFromRawdataFile = false;
    config.enableLevelEditorMode = false;
    config.enableMobileMode = false;
    config.disableLogs = false;
    // An empty optional compares unequal to every profile, so with none chosen these three are all
    // false; otherwise at most one is true.
    config.enableMobileReleaseBuild = profile == Profile::PhoneRelease;
    config.enableMobileBuildWithLogs = profile == Profile::PhoneLogs;
    config.enableDevMode = profile == Profile::Dev;
    config.forceMobileMode = options.touch;
    return config;
}

// Kept by hand apart from the parser, so a new flag has to be added in both places.
std::string launchUsage() {
    return "usage: voltwork [--load FILE] [--simulate] [--seconds S] [--screenshot PATH]\n"
           "                [--size WxH] [--data-dir DIR] [--touch] [--log]\n"
           "                [--profile phone-release|phone-logs|dev]\n"
           "                [--press NAME]... [--type TEXT]... [--ui-dump FILE]\n"
           "                [--cloud-url URL] [--play-code CODE]\n"
           "       voltwork --help | --version\n";
}

// The first error returns at once and drops what was gathered. A repeated flag keeps its last
// value, while steps pile up in order. --help and --version only set a field, so a bad argument
// after them still gives an error.
std::variant<LaunchOptions, LaunchError> parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i on, so it may be called only once per flag. It takes the next argument whatever
        // it looks like: "--load --touch" names a file called --touch.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (flag == "--simulate") {
            options.simulate = true;
        } else if (flag == "--touch") {
            options.touch = true;
        } else if (flag == "--log") {
            options.logToStderr = true;
        } else if (flag == "--type") {
            // An empty text is a real step: it clears the input.
            const std::string* text = value();
            if (!text) return LaunchError{"--type needs a value"};
            options.steps.push_back({ScriptStep::Kind::Type, *text});
        } else if (flag == "--help" || flag == "-h") {
            options.showHelp = true;
        } else if (flag == "--version") {
            options.showVersion = true;
        } else if (flag == "--load" || flag == "--screenshot" || flag == "--data-dir" ||
                   flag == "--seconds" || flag == "--size" || flag == "--press" ||
                   flag == "--ui-dump" || flag == "--profile" || flag == "--cloud-url" ||
                   flag == "--play-code") {
            const std::string* text = value();
            if (!text || text->empty()) return LaunchError{flag + " needs a value"};
            if (flag == "--load") {
                options.loadFile = *text;
            } else if (flag == "--screenshot") {
                options.screenshot = *text;
            } else if (flag == "--data-dir") {
                options.dataDir = *text;
            } else if (flag == "--press" && text->starts_with("board.")) {
                // Tested before the plain --press branch, so a mistyped board step is an error
                // instead of passing as a control's name.
                auto step = boardStep(*text);
                if (!step)
                    return LaunchError{
                        "--press wants board.tap:X,Y or board.drag:X1,Y1:X2,Y2 "
                        "with the board's column and row numbers, not '" +
                        *text + "'"};
                options.steps.push_back(*step);
            } else if (flag == "--press") {
                options.steps.push_back({ScriptStep::Kind::Press, *text});
            } else if (flag == "--ui-dump") {
                options.uiDump = *text;
            } else if (flag == "--cloud-url") {
                options.cloudUrl = *text;
            } else if (flag == "--play-code") {
                options.playCode = *text;
            } else if (flag == "--profile") {
                options.profile = profileNamed(*text);
                if (!options.profile)
                    return LaunchError{"--profile wants phone-release, phone-logs or dev, not '" +
                                       *text + "'"};
            } else if (flag == "--seconds") {
                options.seconds = parseSeconds(*text);
                if (!options.seconds)
                    return LaunchError{"--seconds wants a number of seconds >= 0, not '" + *text +
                                       "'"};
            } else {
                // Only --size is left by now. A flag added to the list above needs a branch before
                // this one, or its text would be parsed as a size.
                auto size = parseSize(*text);
                if (!size)
                    return LaunchError{"--size wants WIDTHxHEIGHT between 64 and 16384, not '" +
                                       *text + "'"};
                options.size = *size;
                options.sizeChosen = true;
            }
        } else {
            return LaunchError{"unknown argument '" + flag + "'"};
        }
    }
    return options;
}

}  // namespace frontend
