#include "game/save/save_load_manager.h"

#include <ctime>
#include <system_error>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/notifications/notification_controller.h"
#include "game/save/base64.h"
#include "game/save/file_io.h"
#include "game/save/packaged_levels.h"
#include "game/save/record_json.h"

namespace game {
namespace {

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// "data.txt" becomes "data-unreadable-20261223-064900.txt", numbered if that name is taken.
std::filesystem::path asideName(const std::filesystem::path& path) {
    const std::string base = path.stem().string() + "-unreadable-" + utcStamp();
    const std::string extension = path.extension().string();
    std::filesystem::path candidate = path.parent_path() / (base + extension);
    std::error_code error;
    for (int n = 2; std::filesystem::exists(candidate, error); ++n) {
        candidate = path.parent_path() / (base + "-" + std::to_string(n) + extension);
    }
    return candidate;
}

}  // namespace

std::filesystem::path SaveLoadManager::saveFolder() {
    return engine::persistentDataPath() / folderName;
}

void SaveLoadManager::forgetCachedRecord() {
    cached_.reset();
    blockedReason_.clear();
}

std::string SaveLoadManager::Base64Encode(std::string_view plainText) {
    return base64Encode(plainText);
}

std::optional<std::string> SaveLoadManager::Base64Decode(std::string_view base64EncodedData) {
    if (readWriteFromRawdataFile) return std::string(base64EncodedData);
    return base64Decode(base64EncodedData);
}

SaveDAO SaveLoadManager::loadFromResources() {
    auto parsed = parseSaveDAO(packagedLevelsText());
    if (!parsed) {
        APP_LOG("[save] the packaged level set cannot be read: " << parsed.error);
        return SaveDAO{};
    }
    return std::move(*parsed.value);
}

SaveDAO& SaveLoadManager::load() {
    if (cached_) return *cached_;
    bool found = false;
    if (readWriteFromRawdataFile)
        found = loadFromFile(saveFolder() / rawFileName, FileForm::PlainJson);
    // Raw mode writes data.txt on every save as well, so without a readable raw copy it still
    // holds the player's record; the packaged levels must not be saved over it.
    if (!cached_) {
        found = loadFromFile(saveFolder() / fileName, FileForm::Base64) || found;
        if (cached_ && readWriteFromRawdataFile)
            APP_LOG("[save] no readable raw copy; the record comes from " << fileName);
    }
    if (!cached_) {
        APP_LOG((found ? "[save] starting from the packaged levels"
                       : "Save file does not exist creationg default object"));
        cached_ = loadFromResources();
        if (blockedReason_.empty()) save(*cached_);
    }
    return *cached_;
}

ReadResult<SaveDAO> SaveLoadManager::readRecordFile(const std::filesystem::path& path,
                                                    FileForm form) {
    const FileText file = readWholeFile(path);
    if (!file.text) return {std::nullopt, file.error};
    const auto json = form == FileForm::Base64 ? base64Decode(*file.text) : file.text;
    if (!json) return {std::nullopt, "not Base64 text"};
    return parseSaveDAO(*json);
}

bool SaveLoadManager::loadFromFile(const std::filesystem::path& path, FileForm form) {
    std::error_code error;
    // A file we cannot even look at is treated as unreadable, never as a first start.
    if (!std::filesystem::exists(path, error) && !error) return false;
    auto read = readRecordFile(path, form);
    if (read) {
        cached_ = std::move(*read.value);
    } else {
        setAside(path, read.error);
    }
    return true;
}

void SaveLoadManager::setAside(const std::filesystem::path& path, const std::string& reason) {
    const auto aside = asideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        blockedReason_ = "the unreadable save file " + path.string() + " was left untouched";
        APP_LOG("[save] save file " << path.string() << " cannot be read (" << reason
                                    << ") nor moved aside (" << error.message()
                                    << "); nothing will be saved over it");
        tellPlayer(
            "Your save could not be read. It was left untouched and nothing will be saved this "
            "session.");
        return;
    }
    APP_LOG("[save] save file " << path.string() << " cannot be read (" << reason << "); kept as "
                                << aside.filename().string());
    tellPlayer("Your save could not be read. It was kept as " + aside.filename().string() + ".");
}

SaveResult SaveLoadManager::save(const SaveDAO& so) {
    if (!cached_) {
        cached_ = so;
    } else if (&so != &*cached_) {
        *cached_ = so;  // the shared record keeps its address, so no caller holds a stale copy
    }
    if (!blockedReason_.empty()) return reportFailure(blockedReason_);
    std::error_code error;
    std::filesystem::create_directories(saveFolder(), error);
    if (error)
        return reportFailure("cannot create " + saveFolder().string() + ": " + error.message());
    if (auto written = writeFile(saveFolder() / fileName, Base64Encode(toJson(*cached_)));
        !written) {
        return written;
    }
    if (readWriteFromRawdataFile) return saveRawFiles();
    return {};
}

SaveResult SaveLoadManager::saveRawFiles() {
    const SaveDAO& record = load();
    std::error_code error;
    std::filesystem::create_directories(saveFolder(), error);
    if (error)
        return reportFailure("cannot create " + saveFolder().string() + ": " + error.message());
    if (auto written = writeFile(saveFolder() / rawFileName, toJson(record)); !written)
        return written;

    // The published form: only level 1 open, no player circuits, adverts off, never updated.
    // It is made on a copy, so the shared record keeps the player's circuits and lock states.
    SaveDAO published = record;
    for (Level& level : published.levels) {
        if (level.levelNo != 1) level.locked = true;
        published.savedCircuits.clear();
        published.enableBannerAds = false;
        published.enableInterstitialAds = false;
        published.lastUpdatedDate = 0;
    }
    if (auto written = writeFile(saveFolder() / rawLevelFileName, toJson(published)); !written)
        return written;
    APP_LOG("saveRawLevelDataFile doneeeeee");
    return {};
}

std::optional<SaveDAO> SaveLoadManager::loadRawLevelsDao() {
    const auto path = saveFolder() / rawLevelFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        APP_LOG("level raw Save file does not exist");
        return std::nullopt;
    }
    // Outside raw-data mode the plain file fails the Base64 step, so nothing is published.
    auto read =
        readRecordFile(path, readWriteFromRawdataFile ? FileForm::PlainJson : FileForm::Base64);
    if (!read) {
        APP_LOG("[save] " << path.string() << " cannot be read: " << read.error);
        return std::nullopt;
    }
    return std::move(read.value);
}

SaveResult SaveLoadManager::writeFile(const std::filesystem::path& path,
                                      std::string_view contents) {
    if (auto failed = writeFileAtomically(path, contents)) return reportFailure(*failed);
    return {};
}

SaveResult SaveLoadManager::reportFailure(std::string reason) {
    APP_LOG("[save] could not save: " << reason);
    tellPlayer("Could not save: " + reason);
    return {std::move(reason)};
}

void SaveLoadManager::tellPlayer(const std::string& message) {
    if (notificationController)
        notificationController->displayWarningMessage(message, NotifyTime::LONG);
}

}  // namespace game
