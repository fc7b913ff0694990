#pragma once
// The one store of everything the player keeps: the save record, held once in memory and
// written whole to data.txt (Base64 of its JSON) in the save folder. The game session owns
// one and passes it to whoever reads or changes the record; callers take the shared record
// from load(), change it in place and pass it to save().
//
// The first load or save takes the folder's lock. A store that finds the folder held by
// another game reads the record but writes nothing, and the player is told so once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/record_json.h"
#include "game/save/save_dao.h"

namespace game {

class NotificationController;
class SaveFolderLock;

struct SaveResult {
    std::string error;  // empty when the record reached the disk
    explicit operator bool() const { return error.empty(); }
};

enum class SaveFileMode : std::uint8_t {
    Base64Only,
    // For level authors: the record is read from the plain JSON copy, and every save also
    // writes the plain copies.
    RawData,
};

class SaveStore {
  public:
    static inline const std::string fileName = "data.txt";
    static inline const std::string rawFileName = "data-raw.txt";
    static inline const std::string rawLevelFileName = "data-raw-levels.txt";

    // Messages for the player go to notifications; without it they are only logged.
    explicit SaveStore(std::filesystem::path folder, SaveFileMode mode = SaveFileMode::Base64Only,
                       NotificationController* notifications = nullptr);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Decided at start-up, before the first load.
    void setMode(SaveFileMode mode);
    bool rawDataMode() const { return mode_ == SaveFileMode::RawData; }
    const std::filesystem::path& folder() const { return folder_; }

    // The shared record, read or created on first use. A save that cannot be read is moved
    // aside under a timestamped name and the game continues from the packaged default; an
    // entry that cannot be read is dropped, the rest kept, and the original file moved aside.
    // A level list whose numbers do not follow their places (a level dropped from the middle)
    // is replaced by the packaged one, keeping which levels the player had opened.
    SaveDAO& load();
    // Never reports success for a write that failed: the record stays in memory, the reason is
    // logged and the player is told "Could not save: " + reason.
    [[nodiscard]] SaveResult save(const SaveDAO& so);
    // Writes the plain copy of the record and the copy stripped for publishing its levels.
    [[nodiscard]] SaveResult saveRawFiles();
    std::optional<SaveDAO> loadRawLevelsDao();

    // A new copy of the record packaged with the game.
    static SaveDAO loadFromResources();

  private:
    enum class FileForm : std::uint8_t { Base64, PlainJson };
    void openFolder();
    // Answers whether there was a file; an unreadable one is set aside and leaves no record.
    bool loadFromFile(const std::filesystem::path& path, FileForm form);
    ReadResult<SaveDAO> readRecordFile(const std::filesystem::path& path, FileForm form) const;
    void setAsideUnread(const SaveDAO& rawRecord);
    bool replaceMisnumberedLevels(SaveDAO& record);
    // Moves the file aside under a timestamped name; none when it was not moved.
    std::optional<std::filesystem::path> setAside(const std::filesystem::path& path,
                                                  std::string_view kind, const std::string& reason);
    SaveResult writeFile(const std::filesystem::path& path, std::string_view contents);
    SaveResult reportFailure(std::string reason);
    void tellPlayer(const std::string& message);

    std::filesystem::path folder_;
    SaveFileMode mode_;
    NotificationController* notifications_;
    std::unique_ptr<SaveFolderLock> lock_;
    std::optional<SaveDAO> cached_;
    // Set when nothing may be written: another game holds the folder, or an unreadable save
    // could not be moved aside and must not be overwritten.
    std::string blockedReason_;
    // Once the player knows (another game holds the folder), failed saves are only logged.
    bool toldAboutBlock_ = false;
    // Set while loading when the record read must reach the disk at once.
    bool rewriteAfterLoad_ = false;
};

}  // namespace game
