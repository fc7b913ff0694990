// cloud publish [--levels FILE] [--config]: publishes a level set and the configuration to the
// cloud database, for level authors. The level set is FILE (plain JSON of a save record, the
// form of the publishable levels file) or the publishable levels file of the save folder; with
// --config alone only the configuration of the save folder's record is published. Levels go
// first, so players never read a configuration that announces levels not yet there. A set the
// game would refuse (no levels, a number off its place, a bound that is not finite, a damaged
// circuit) is refused here, naming the level.
//   --cloud-url URL (or VOLTWORK_CLOUD_URL), the token from --cloud-token-file F or
//   VOLTWORK_CLOUD_TOKEN, --data-dir DIR for the save folder, and the editor profile
//   (--profile dev or VOLTWORK_PROFILE=dev).
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/cloud/cloud_access.h"
#include "game/cloud/cloud_publisher.h"
#include "game/cloud/curl_http_client.h"
#include "game/cloud/level_checks.h"
#include "game/save/file_io.h"
#include "game/save/save_load_manager.h"
#include "tools/cli/subcommands.h"

namespace cli {
namespace {

constexpr std::string_view kUsage =
    "usage: cloud publish [--levels FILE] [--config] [--cloud-url URL] [--cloud-token-file F]\n"
    "                     [--data-dir DIR] [--profile dev]";

struct PublishOptions {
    std::optional<std::string> levelsFile;
    bool config = false;
    std::optional<std::string> url;
    std::optional<std::filesystem::path> tokenFile;
    std::optional<std::string> dataDir;
    std::optional<std::string> profile;
};

std::optional<std::string> parse(std::span<char*> args, PublishOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag == "--config") {
            options.config = true;
            continue;
        }
        if (i + 1 >= args.size()) return "missing value after " + std::string(flag);
        const std::string value = args[++i];
        if (flag == "--levels") {
            options.levelsFile = value;
        } else if (flag == "--cloud-url") {
            options.url = value;
        } else if (flag == "--cloud-token-file") {
            options.tokenFile = value;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--profile") {
            options.profile = value;
        } else {
            return "unknown option " + std::string(flag);
        }
    }
    return std::nullopt;
}

bool editorProfile(const PublishOptions& options) {
    if (options.profile) return *options.profile == "dev";
    const char* env = std::getenv("VOLTWORK_PROFILE");
    return env && std::string_view(env) == "dev";
}

}  // namespace

int runCloud(std::span<char*> args) {
    if (args.empty() || std::string_view(args[0]) != "publish")
        return refuse("cloud", std::string(kUsage));
    PublishOptions options;
    if (auto problem = parse(args.subspan(1), options))
        return refuse("cloud", *problem + "\n" + std::string(kUsage));
    if (!editorProfile(options))
        return refuse("cloud",
                      "publishing is for level authors: use the editor profile (--profile dev)");
    const game::CloudAccessRead access = game::resolveCloudAccess(options.url, options.tokenFile);
    if (!access.error.empty()) return refuse("cloud", access.error);
    if (access.access.baseUrl.empty())
        return refuse("cloud", "no cloud address: give --cloud-url or set VOLTWORK_CLOUD_URL");
    if (access.access.token.empty())
        return refuse("cloud", "no token: give --cloud-token-file or set VOLTWORK_CLOUD_TOKEN");
    if (options.dataDir) engine::setPersistentDataPath(*options.dataDir);
    engine::AppLog::setStderr(false);

    // The editor profile keeps the plain copies, which is where the publishable levels are.
    game::SaveStore saves(game::SaveLoadManager::saveFolder(), game::SaveFileMode::RawData);
    const bool publishLevels = options.levelsFile || !options.config;
    std::optional<game::SaveDAO> levels;
    if (options.levelsFile) {
        const game::FileText file = game::readWholeFile(*options.levelsFile);
        if (!file.text) return refuse("cloud", file.error);
        auto parsed = game::parseSaveDAO(*file.text);
        if (!parsed)
            return refuse("cloud",
                          *options.levelsFile + " does not hold a save record: " + parsed.error);
        // The reader passes over an entry it cannot use; a set published without it would
        // silently lose that level for every player.
        if (!parsed.dropped.empty()) {
            const game::DroppedEntry& first = parsed.dropped.front();
            return refuse("cloud", *options.levelsFile + ": " + first.name +
                                       " cannot be read: " + first.reason);
        }
        levels = std::move(parsed.value);
    } else if (publishLevels) {
        levels = saves.loadRawLevelsDao();
        if (!levels)
            return refuse("cloud", "no publishable levels file (" +
                                       game::SaveStore::rawLevelFileName + ") in " +
                                       saves.folder().string() +
                                       "; save a level in the editor first");
    }

    // Every game refuses a set these checks refuse, and keeps its old levels without a word.
    if (levels) {
        if (levels->levels.empty()) return refuse("cloud", "the set holds no levels");
        for (std::size_t i = 0; i < levels->levels.size(); ++i) {
            if (auto problem = game::levelProblem(levels->levels[i], i))
                return refuse("cloud", "level " + std::to_string(i + 1) + ": " + *problem +
                                           "; no game would take this set");
        }
    }

    game::CurlHttpClient http;
    game::CloudDatabase db(http, access.access.baseUrl, access.access.token);
    if (levels) {
        if (std::string error = game::saveLevels(db, *levels); !error.empty()) {
            std::cerr << "voltwork-cli cloud: the levels were not published to " << db.host()
                      << ": " << error << "\n";
            return 1;
        }
        std::cout << "published " << levels->levels.size() << " levels to " << db.host() << "\n";
    }
    if (options.config) {
        if (std::string error = game::saveConfigs(db, saves.load()); !error.empty()) {
            std::cerr << "voltwork-cli cloud: the configuration was not published to " << db.host()
                      << ": " << error << "\n";
            return 1;
        }
        std::cout << "published the configuration to " << db.host() << "\n";
    }
    return 0;
}

}  // namespace cli
