#include "game/save/save_store.h"

#include <ctime>
#include <system_error>

#include "engine/app_log.h"
#include "game/notifications/notification_controller.h"
#include "game/save/base64.h"
#include "game/save/file_io.h"
#include "game/save/level_list.h"
#include "game/save/packaged_levels.h"
#include "game/save/save_folder_lock.h"
#include "game/save/stored_limits.h"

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
std::filesystem::path asideName(const std::filesystem::path& path, std::string_view kind) {
    const std::string base = path.stem().string() + "-" + std::string(kind) + "-" + utcStamp();
    const std::string extension = path.extension().string();
    std::filesystem::path candidate = path.parent_path() / (base + extension);
    std::error_code error;
    for (int n = 2; std::filesystem::exists(candidate, error); ++n) {
        candidate = path.parent_path() / (base + "-" + std::to_string(n) + extension);
    }
    return candidate;
}

std::string joined(const std::vector<DroppedEntry>& dropped) {
    std::string text;
    for (const DroppedEntry& entry : dropped) {
        if (!text.empty()) text += ", ";
        text += entry.name;
    }
    return text;
}

constexpr std::string_view unreadableKind = "unreadable";

std::string tooLarge(const std::string& problem) {
    return "the save could not be read back (" + problem + "); the last save is kept";
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path folder, SaveFileMode mode,
                     NotificationController* notifications)
    : folder_(std::move(folder)), mode_(mode), notifications_(notifications) {}

SaveStore::~SaveStore() = default;

void SaveStore::setMode(SaveFileMode mode) {
    mode_ = mode;
}

SaveDAO SaveStore::loadFromResources() {
    auto parsed = parseSaveDAO(packagedLevelsText());
    if (!parsed || !parsed.dropped.empty()) {
        APP_LOG("[save] the packaged level set cannot be read: "
                << (parsed ? parsed.dropped.front().reason : parsed.error));
        return SaveDAO{};
    }
    return std::move(*parsed.value);
}

void SaveStore::openFolder() {
    if (lock_) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);  // a failure shows at the first save
    lock_ = std::make_unique<SaveFolderLock>(folder_);
    switch (lock_->state()) {
        case SaveFolderLock::State::Held:
            removeLeftoverTemporaries(folder_);
            break;
        case SaveFolderLock::State::HeldByAnother:
            blockedReason_ = "another Voltwork window is using this save";
            APP_LOG("[save] " << lock_->problem() << "; this window saves nothing");
            tellPlayer(
                "Another Voltwork window is using this save; changes here will not be kept.");
            toldAboutBlock_ = true;
            break;
        case SaveFolderLock::State::Unavailable:
            APP_LOG("[save] " << lock_->problem() << "; saving without the folder lock");
            break;
    }
}

SaveDAO& SaveStore::load() {
    if (cached_) return *cached_;
    openFolder();
    bool found = false;
    if (rawDataMode()) {
        found = loadFromFile(folder_ / rawFileName, FileForm::PlainJson);
        if (cached_) setAsideUnread(*cached_);
    }
    // Raw mode writes data.txt on every save as well, so without a readable raw copy it still
    // holds the player's record; the packaged levels must not be saved over it.
    if (!cached_) {
        found = loadFromFile(folder_ / fileName, FileForm::Base64) || found;
        if (cached_ && rawDataMode())
            APP_LOG("[save] no readable raw copy; the record comes from " << fileName);
    }
    if (!cached_) {
        APP_LOG((found ? "[save] starting from the packaged levels"
                       : "Save file does not exist creationg default object"));
        cached_ = loadFromResources();
        rewriteAfterLoad_ = true;
    }
    // Only now: in raw mode data.txt has been checked and kept aside if it had to be.
    if (rewriteAfterLoad_ && blockedReason_.empty()) (void)save(*cached_);  // failures are told
    rewriteAfterLoad_ = false;
    return *cached_;
}

ReadResult<SaveDAO> SaveStore::readRecordFile(const std::filesystem::path& path,
                                              FileForm form) const {
    const FileText file = readWholeFile(path, kMaxSaveFileBytes);
    if (!file.text) return {std::nullopt, file.error, {}};
    const auto json = form == FileForm::Base64 ? base64Decode(*file.text) : file.text;
    if (!json) return {std::nullopt, "not Base64 text", {}};
    return parseSaveDAO(*json);
}

bool SaveStore::loadFromFile(const std::filesystem::path& path, FileForm form) {
    std::error_code error;
    // A file we cannot even look at is treated as unreadable, never as a first start.
    if (!std::filesystem::exists(path, error) && !error) return false;
    auto read = readRecordFile(path, form);
    if (!read) {
        if (const auto aside = setAside(path, unreadableKind, read.error)) {
            tellPlayer("Your save could not be read. It was kept as " + aside->filename().string() +
                       ".");
        }
        return true;
    }
    cached_ = std::move(*read.value);
    const bool levelsReplaced = replaceMisnumberedLevels(*cached_);
    if (read.dropped.empty() && !levelsReplaced) return true;

    // The rest of the record is the player's; only what cannot be read is left out, and the
    // file as it was stays beside the new one.
    for (const DroppedEntry& entry : read.dropped)
        APP_LOG("[save] dropped " << entry.name << " from " << path.string() << ": "
                                  << entry.reason);
    if (read.dropped.empty()) {
        if (const auto aside =
                setAside(path, unreadableKind, "level numbers do not follow their places")) {
            tellPlayer(
                "Your levels were out of order, so the game's own levels are back. The "
                "save as it was is kept as " +
                aside->filename().string() + ".");
            rewriteAfterLoad_ = true;
        }
        return true;
    }
    const std::string names = joined(read.dropped);
    if (const auto aside = setAside(path, unreadableKind, "unreadable entries: " + names)) {
        tellPlayer("Left out of your save because it could not be read: " + names +
                   ". The save as it was is kept as " + aside->filename().string() + ".");
        rewriteAfterLoad_ = true;  // the file is gone; what was read must not wait for a save
    }
    return true;
}

// A level list with a gap or a stray number would shift every later level onto another's
// button, so the packaged levels stand in for it; the player keeps what they had opened.
bool SaveStore::replaceMisnumberedLevels(SaveDAO& record) {
    if (levelsNumberedByPlace(record.levels)) return false;
    SaveDAO packaged = loadFromResources();
    keepLocksByNumber(record.levels, packaged.levels);
    APP_LOG("[save] the level numbers do not follow their places; the packaged levels are used");
    record.levels = std::move(packaged.levels);
    return true;
}

// In raw mode the record comes from the raw copy and the next save replaces data.txt, which
// this run has then never read: unless it holds the same record (as every save of raw mode
// leaves it), it may be the player's newer one, restored from a backup, so it is kept aside.
void SaveStore::setAsideUnread(const SaveDAO& rawRecord) {
    const auto path = folder_ / fileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return;
    const auto read = readRecordFile(path, FileForm::Base64);
    if (read && read.dropped.empty() && *read.value == rawRecord) return;
    const bool readable = read && read.dropped.empty();
    const auto aside = setAside(path, readable ? "replaced" : unreadableKind,
                                readable ? "it differs from " + rawFileName : read.error);
    if (aside) {
        tellPlayer("Your save differs from the raw copy. It was kept as " +
                   aside->filename().string() + ".");
    }
}

std::optional<std::filesystem::path> SaveStore::setAside(const std::filesystem::path& path,
                                                         std::string_view kind,
                                                         const std::string& reason) {
    if (!blockedReason_.empty()) {
        APP_LOG("[save] save file " << path.string() << " cannot be used (" << reason
                                    << "); left as it is");
        return std::nullopt;
    }
    const auto aside = asideName(path, kind);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        blockedReason_ = "the unreadable save file " + path.string() + " was left untouched";
        APP_LOG("[save] save file " << path.string() << " cannot be used (" << reason
                                    << ") nor moved aside (" << error.message()
                                    << "); nothing will be saved over it");
        tellPlayer(
            "Your save could not be read. It was left untouched and nothing will be saved this "
            "session.");
        return std::nullopt;
    }
    APP_LOG("[save] save file " << path.string() << " cannot be used (" << reason << "); kept as "
                                << aside.filename().string());
    return aside;
}

SaveResult SaveStore::save(const SaveDAO& so) {
    // Whatever is on the disk is read, and set aside if it cannot be, before it is replaced.
    if (!cached_) {
        load();
        *cached_ = so;
    } else if (&so != &*cached_) {
        *cached_ = so;  // the shared record keeps its address, so no caller holds a stale copy
    }
    if (!blockedReason_.empty()) {
        if (!toldAboutBlock_) return reportFailure(blockedReason_);
        APP_LOG("[save] not saved: " << blockedReason_);
        return {blockedReason_};
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return reportFailure("cannot create " + folder_.string() + ": " + error.message());
    const std::string json = toJson(*cached_);
    if (auto problem = storageProblem(*cached_, json)) return reportFailure(tooLarge(*problem));
    if (auto written = writeFile(folder_ / fileName, base64Encode(json)); !written) return written;
    if (rawDataMode()) return saveRawFiles();
    return {};
}

SaveResult SaveStore::saveRawFiles() {
    const SaveDAO& record = load();
    if (!blockedReason_.empty()) return {blockedReason_};
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return reportFailure("cannot create " + folder_.string() + ": " + error.message());
    const std::string json = toJson(record);
    if (auto problem = storageProblem(record, json)) return reportFailure(tooLarge(*problem));
    if (auto written = writeFile(folder_ / rawFileName, json); !written) return written;

    // The published form: only level 1 open, no stars, no player circuits or levels, adverts off,
    // never updated, whether or not the record holds levels. It is made on a copy, so the shared
    // record keeps the player's circuits, lock states and stars.
    SaveDAO published = record;
    for (Level& level : published.levels) {
        if (level.levelNo != 1) level.locked = true;
        level.stars = 0;
    }
    published.savedCircuits.clear();
    published.myLevels.clear();
    published.enableBannerAds = false;
    published.enableInterstitialAds = false;
    published.lastUpdatedDate = 0;
    if (auto written = writeFile(folder_ / rawLevelFileName, toJson(published)); !written)
        return written;
    APP_LOG("saveRawLevelDataFile doneeeeee");
    return {};
}

std::optional<SaveDAO> SaveStore::loadRawLevelsDao() {
    const auto path = folder_ / rawLevelFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        APP_LOG("level raw Save file does not exist");
        return std::nullopt;
    }
    // Written as plain JSON in every mode, so it is read as plain JSON in every mode.
    auto read = readRecordFile(path, FileForm::PlainJson);
    if (!read || !read.dropped.empty()) {
        APP_LOG("[save] " << path.string() << " cannot be read: "
                          << (read ? read.dropped.front().reason : read.error));
        return std::nullopt;
    }
    return std::move(read.value);
}

SaveResult SaveStore::writeFile(const std::filesystem::path& path, std::string_view contents) {
    if (auto failed = writeFileAtomically(path, contents)) return reportFailure(*failed);
    return {};
}

SaveResult SaveStore::reportFailure(std::string reason) {
    APP_LOG("[save] could not save: " << reason);
    tellPlayer("Could not save: " + reason);
    return {std::move(reason)};
}

void SaveStore::tellPlayer(const std::string& message) {
    if (notifications_) notifications_->displayWarningMessage(message, NotifyTime::LONG);
}

}  // namespace game
