#pragma once
// The one store of everything the player keeps: the save record, held once in memory and
// written whole to SaveData/data.txt (Base64 of its JSON) in the persistent-data directory.
// Callers take the shared record from load(), change it in place and pass it to save().
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/record_json.h"
#include "game/save/save_dao.h"

namespace game {

class NotificationController;

struct SaveResult {
    std::string error;  // empty when the record reached the disk
    explicit operator bool() const { return error.empty(); }
};

class SaveLoadManager {
  public:
    SaveLoadManager() = delete;

    static inline const std::string folderName = "SaveData";
    static inline const std::string fileName = "data.txt";
    static inline const std::string rawFileName = "data-raw.txt";
    static inline const std::string rawLevelFileName = "data-raw-levels.txt";

    // Raw-data mode, for level authors: the record is read from the plain JSON copy, and every
    // save also writes the plain copies. Decided at start-up, before the first load.
    static inline bool readWriteFromRawdataFile = false;
    static void setReadWriteFromRawdataFile(bool status) { readWriteFromRawdataFile = status; }

    // Where messages for the player go; set by the scene. Without it they are only logged.
    static inline NotificationController* notificationController = nullptr;

    // The shared record, read or created on first use. A save that cannot be read is moved
    // aside under a timestamped name and the game continues from the packaged default.
    static SaveDAO& load();
    // Never reports success for a write that failed: the record stays in memory, the reason is
    // logged and the player is told "Could not save: " + reason.
    static SaveResult save(const SaveDAO& so);

    static SaveDAO loadFromResources();
    static std::optional<SaveDAO> loadRawLevelsDao();
    // Writes the plain copy of the record and the copy stripped for publishing its levels.
    static SaveResult saveRawFiles();

    static std::string Base64Encode(std::string_view plainText);
    // Unchanged text in raw-data mode; none when the text is not Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

    static std::filesystem::path saveFolder();
    // Forgets the in-memory record, as a restart of the game would.
    static void forgetCachedRecord();

  private:
    enum class FileForm : std::uint8_t { Base64, PlainJson };
    // Answers whether there was a file; an unreadable one is set aside and leaves no record.
    static bool loadFromFile(const std::filesystem::path& path, FileForm form);
    static ReadResult<SaveDAO> readRecordFile(const std::filesystem::path& path, FileForm form);
    static void setAside(const std::filesystem::path& path, const std::string& reason);
    static SaveResult writeFile(const std::filesystem::path& path, std::string_view contents);
    static SaveResult reportFailure(std::string reason);
    static void tellPlayer(const std::string& message);

    static inline std::optional<SaveDAO> cached_;
    // Set when an unreadable save could not be moved aside: it must not be overwritten.
    static inline std::string blockedReason_;
};

}  // namespace game
