// voltwork-cli components: the game's own table of component kinds and LED colours as JSON, for
// tools outside the game (the campaign generator) that must write what the game reads.
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/commands/float_text.h"
#include "game/common/component_kinds.h"
#include "game/menus/led_colours.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

// The number as the game writes it into a command string, so 0.9f reads 0.9 and not the
// double nearest to the float.
double asWritten(float value) {
    return std::stod(game::formatFloat32(value));
}

}  // namespace

int runComponents(std::span<char*> args) {
    if (!args.empty()) return refuse("components", "takes no arguments");
    nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
    for (const game::ComponentKind& kind : game::componentKinds()) {
        nlohmann::ordered_json terminals = nlohmann::ordered_json::array();
        for (const game::BlockOffset& offset : kind.terminals)
            terminals.push_back({offset.x, offset.y});
        kinds.push_back({{"name", kind.name},
                         {"elementType", static_cast<int>(kind.type)},
                         {"terminals", terminals}});
    }
    nlohmann::ordered_json leds = nlohmann::ordered_json::array();
    for (const game::LedType& led : game::defaultLedTypes()) {
        leds.push_back({{"diodeName", led.diodeName},
                        {"color",
                         {{"r", asWritten(led.color.r)},
                          {"g", asWritten(led.color.g)},
                          {"b", asWritten(led.color.b)},
                          {"a", asWritten(led.color.a)}}},
                        {"minVoltage", asWritten(led.minVoltage)},
                        {"maxVoltage", asWritten(led.maxVoltage)}});
    }
    std::cout << nlohmann::ordered_json{{"components", kinds}, {"ledColours", leds}}.dump(1)
              << "\n";
    return 0;
}

}  // namespace cli
