// save-file decode FILE: prints the record inside a save file as JSON, re-written by our writer.
// save-file encode FILE: turns plain JSON of a record into save-file text.
#include <iostream>
#include <span>
#include <string_view>

#include "game/save/base64.h"
#include "game/save/file_io.h"
#include "game/save/record_json.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

int refuse(const std::string& message) {
    std::cerr << "voltwork-cli save-file: " << message << "\n";
    return 2;
}

}  // namespace

int runSaveFile(std::span<char*> args) {
    if (args.size() != 2) return refuse("usage: save-file decode FILE | save-file encode FILE");
    const std::string_view mode = args[0];
    if (mode != "decode" && mode != "encode")
        return refuse("unknown mode '" + std::string(mode) + "'");
    const std::string path = args[1];
    const game::FileText file = game::readWholeFile(path);
    if (!file.text) return refuse(file.error);

    std::string json = *file.text;
    if (mode == "decode") {
        auto decoded = game::base64Decode(json);
        if (!decoded) return refuse(path + " is not Base64 text, so it is not a save file");
        json = std::move(*decoded);
    }
    const auto record = game::parseSaveDAO(json);
    if (!record) return refuse(path + " does not hold a save record: " + record.error);

    // An encoded record is printed exactly as the save file holds it, with no line break.
    if (mode == "decode") {
        std::cout << game::toJson(*record.value) << "\n";
    } else {
        std::cout << game::base64Encode(game::toJson(*record.value));
    }
    std::cout.flush();
    return std::cout ? 0 : refuse("cannot write the output");
}

}  // namespace cli
