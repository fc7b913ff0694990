// save-file decode FILE [-o OUT]: prints the record inside a save file as JSON, re-written by
// our writer.
// save-file encode FILE [-o OUT]: turns plain JSON of a record into save-file text.
// With -o the output goes to OUT, replaced atomically and only once the whole record was read,
// so a refused record never empties a save file.
#include <iostream>
#include <optional>
#include <span>
#include <string_view>

#include "game/save/base64.h"
#include "game/save/file_io.h"
#include "game/save/record_json.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

constexpr std::string_view usage =
    "usage: save-file decode FILE [-o OUT] | save-file encode FILE [-o OUT]";

}  // namespace

int runSaveFile(std::span<char*> args) {
    if (args.size() != 2 && !(args.size() == 4 && std::string_view(args[2]) == "-o"))
        return refuse("save-file", std::string(usage));
    const std::string_view mode = args[0];
    if (mode != "decode" && mode != "encode")
        return refuse("save-file", "unknown mode '" + std::string(mode) + "'");
    const std::string path = args[1];
    const std::optional<std::string> output =
        args.size() == 4 ? std::optional<std::string>(args[3]) : std::nullopt;
    const game::FileText file = game::readWholeFile(path);
    if (!file.text) return refuse("save-file", file.error);

    std::string json = *file.text;
    if (mode == "decode") {
        auto decoded = game::base64Decode(json);
        if (!decoded)
            return refuse("save-file", path + " is not Base64 text, so it is not a save file");
        json = std::move(*decoded);
    }
    const auto record = game::parseSaveDAO(json);
    if (!record) return refuse("save-file", path + " does not hold a save record: " + record.error);
    // A save file with a broken entry is shown without it, as the game would load it; a record
    // to be encoded must be whole, or the save made from it would silently lack that entry.
    for (const game::DroppedEntry& entry : record.dropped) {
        if (mode == "encode")
            return refuse("save-file", path + " does not hold a save record: " + entry.reason);
        std::cerr << "voltwork-cli save-file: left out " << entry.name << ": " << entry.reason
                  << "\n";
    }

    // An encoded record is written exactly as the save file holds it, with no line break, and
    // only when the game and decode could read it back.
    const std::string written = game::toJson(*record.value);
    if (mode == "encode") {
        if (auto problem = game::storageProblem(*record.value, written))
            return refuse("save-file",
                          path + " would make a save the game cannot read: " + *problem);
    }
    const std::string text = mode == "decode" ? written + "\n" : game::base64Encode(written);
    if (output) {
        if (auto failed = game::writeFileAtomically(*output, text))
            return refuse("save-file", *failed);
        return 0;
    }
    std::cout << text;
    std::cout.flush();
    return std::cout ? 0 : refuse("save-file", "cannot write the output");
}

}  // namespace cli
