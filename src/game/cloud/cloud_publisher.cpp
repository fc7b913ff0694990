/*
 * Publishes by serialising records, sending them in a single write and blocking the caller until
 * the answer arrives. The wait has no time limit of its own, so the client must complete the
 * request without help from the waiting thread.
 */
#include "game/cloud/cloud_publisher.h"

#include <cstdio>
#include <future>

#include "engine/app_log.h"
#include "game/save/record_json.h"

namespace game {
namespace {

std::string writeAndWait(CloudDatabase& db, std::string_view path, std::string json) {
    // Shared because std::function needs a copyable callable and a promise can only be moved. The
    // callback's copy also keeps the promise alive until set_value returns, even if the waiter
    // wakes first.
    auto answer = std::make_shared<std::promise<std::string>>();
    auto heard = answer->get_future();
    db.write(path, std::move(json),
             [answer](const std::string& error) { answer->set_value(error); });
    return heard.get();
}

}  // namespace

std::string levelKey(std::size_t position) {
    char key[24];
    // Four digits are a minimum: 7 gives 0007 and 12345 stays whole. Text order matches list order
    // up to 9999.
    std::snprintf(key, sizeof key, "%04zu", position);
    return key;
}

std::string saveConfigs(CloudDatabase& db, const SaveDAO& record) {
    std::string error = writeAndWait(db, "config", toJson(record.getOnlyConfigs()));
    APP_LOG((error.empty() ? "[csync]Configurations Saved Success"
                           : "[csync]Configurations Save Failed"));
    return error;
}

std::string saveLevels(CloudDatabase& db, const SaveDAO& publishable) {
    const auto& levels = publishable.levels;
    APP_LOG("[csync]level count:" << levels.size());
    if (levels.empty()) return {};
    // Each level's own JSON text goes in as written, so its numbers are never re-printed.
    std::string set = "{";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) set += ',';
        set += "\"" + levelKey(i) + "\":" + toJson(levels[i]);
    }
    set += '}';
    std::string error = writeAndWait(db, "levels", std::move(set));
    if (error.empty()) APP_LOG("[csync]Save Levels complete:" << levels.size());
    return error;
}

}  // namespace game
