#include "game/cloud/cloud_publisher.h"

#include <cstdio>
#include <future>

#include "engine/app_log.h"
#include "game/save/record_json.h"

namespace game {
namespace {

std::future<std::string> writeAndHear(CloudDatabase& db, const std::string& path,
                                      std::string json) {
    auto answer = std::make_shared<std::promise<std::string>>();
    auto heard = answer->get_future();
    db.write(path, std::move(json), [answer](std::string error) { answer->set_value(error); });
    return heard;
}

}  // namespace

std::string levelKey(std::size_t position) {
    char key[24];
    std::snprintf(key, sizeof key, "%04zu", position);
    return key;
}

std::string saveConfigs(CloudDatabase& db, const SaveDAO& record) {
    std::string error = writeAndHear(db, "config", toJson(record.getOnlyConfigs())).get();
    APP_LOG((error.empty() ? "[csync]Configurations Saved Success"
                           : "[csync]Configurations Save Failed"));
    return error;
}

LevelsPublished saveLevels(CloudDatabase& db, const SaveDAO& publishable) {
    const auto& levels = publishable.levels;
    APP_LOG("[csync]level count:" << levels.size());
    std::vector<std::future<std::string>> answers;
    for (std::size_t i = 0; i < levels.size(); ++i)
        answers.push_back(writeAndHear(db, "levels/" + levelKey(i), toJson(levels[i])));
    LevelsPublished published;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (std::string error = answers[i].get(); error.empty()) {
            ++published.written;
        } else {
            published.failures.push_back("level at " + levelKey(i) + ": " + error);
        }
    }
    APP_LOG("[csync]Save Levels complete:" << published.written);
    return published;
}

}  // namespace game
