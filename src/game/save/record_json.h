#pragma once
// The JSON text of the save records: compact, keys in declaration order, every field written
// (empty strings, empty lists, nested records at their initial values), floats in the shortest
// text that reads back to the same value. Reading takes any key order and number form, ignores
// unknown keys, leaves missing fields at their initial values, and refuses values of the wrong
// kind with a message naming where they are. In a whole record, a saved circuit or level that
// cannot be read is dropped on its own and named, so one bad value loses one entry, not all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/level.h"
#include "game/save/save_dao.h"

namespace game {

struct DroppedEntry {
    std::string name;    // for the player: the saved circuit "name", level 3
    std::string reason;  // where and what, for the log
};

template <class T>
struct ReadResult {
    std::optional<T> value;
    std::string error;  // why there is no value
    std::vector<DroppedEntry> dropped;
    explicit operator bool() const { return value.has_value(); }
};

std::string toJson(const SaveDAO& record);
std::string toJson(const Level& level);

// Why the record, written as `json` (its toJson), would be refused when read back, if it
// would: more entries than the reader takes, a name longer than it takes, or more text than a
// save file holds. Whatever writes a record checks this first and keeps the old one on disk.
std::optional<std::string> storageProblem(const SaveDAO& record, std::string_view json);

ReadResult<SaveDAO> parseSaveDAO(std::string_view json);
ReadResult<Level> parseLevel(std::string_view json);

}  // namespace game
