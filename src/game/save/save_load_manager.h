#pragma once
// The static face of the save store: the operations the rest of the game names, forwarded to
// the store the running game session owns. Code that is handed a SaveStore uses it directly;
// tests make their own stores and never reset a shared one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/save_store.h"

namespace game {

class SaveLoadManager {
  public:
    SaveLoadManager() = delete;

    static inline const std::string folderName = "SaveData";
    static inline const std::string fileName = SaveStore::fileName;
    static inline const std::string rawFileName = SaveStore::rawFileName;
    static inline const std::string rawLevelFileName = SaveStore::rawLevelFileName;

    // The save folder under the persistent-data directory.
    static std::filesystem::path saveFolder();

    // Makes a store the one the static operations reach, for this object's lifetime; the
    // store bound before comes back afterwards.
    class Binding {
      public:
        explicit Binding(SaveStore& store);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

      private:
        SaveStore* previous_;
    };

    // The bound store; calling it with none bound is a programmer error.
    static SaveStore& store();

    static void setReadWriteFromRawdataFile(bool status);
    static SaveDAO& load() { return store().load(); }
    [[nodiscard]] static SaveResult save(const SaveDAO& so) { return store().save(so); }
    static SaveDAO loadFromResources() { return SaveStore::loadFromResources(); }
    static std::optional<SaveDAO> loadRawLevelsDao() { return store().loadRawLevelsDao(); }
    [[nodiscard]] static SaveResult saveRawFiles() { return store().saveRawFiles(); }

    static std::string Base64Encode(std::string_view plainText);
    // Unchanged text in raw-data mode; none when the text is not Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

  private:
    static inline SaveStore* bound_ = nullptr;
};

}  // namespace game
