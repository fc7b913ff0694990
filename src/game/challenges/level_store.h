#pragma once
// Where the level flow reads and writes the level list: the player's save record in the game,
// a record of its own in tools and tests.
#include "game/save/save_dao.h"
#include "game/save/save_store.h"

namespace game {

class LevelStore {
  public:
    virtual ~LevelStore() = default;
    virtual SaveDAO& record() = 0;
    // Writes the record; false when it did not reach its store (the player has been told).
    [[nodiscard]] virtual bool save() = 0;
    // Refreshes the plain copies a level author publishes from.
    virtual void saveRawFiles() {}
};

// The player's save file.
class SavedLevelStore final : public LevelStore {
  public:
    explicit SavedLevelStore(SaveStore& saves) : saves_(saves) {}
    SaveDAO& record() override { return saves_.load(); }
    [[nodiscard]] bool save() override;
    void saveRawFiles() override;

  private:
    SaveStore& saves_;
};

// A record held only in memory; nothing is written.
class MemoryLevelStore final : public LevelStore {
  public:
    explicit MemoryLevelStore(SaveDAO initial) : record_(std::move(initial)) {}
    SaveDAO& record() override { return record_; }
    [[nodiscard]] bool save() override { return true; }

  private:
    SaveDAO record_;
};

}  // namespace game
