/*
 * Forwards static calls to whichever store a Binding has made current. Each Binding remembers the
 * pointer it replaced and puts it back, so nested bindings must end in the reverse order of their
 * creation.
 */
#include "game/save/save_load_manager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/data_dir.h"
#include "game/save/base64.h"

namespace game {

std::filesystem::path SaveLoadManager::saveFolder() {
    return engine::persistentDataPath() / folderName;
}

SaveLoadManager::Binding::Binding(SaveStore& store) : previous_(bound_) {
    bound_ = &store;
}

SaveLoadManager::Binding::~Binding() {
    bound_ = previous_;
}

SaveStore& SaveLoadManager::store() {
    if (!bound_) {
        std::fputs("SaveLoadManager used with no save store bound\n", stderr);
        std::abort();
    }
    return *bound_;
}

void SaveLoadManager::setReadWriteFromRawdataFile(bool status) {
    store().setMode(status ? SaveFileMode::RawData : SaveFileMode::Base64Only);
}

std::string SaveLoadManager::Base64Encode(std::string_view plainText) {
    return base64Encode(plainText);
}

// The mode comes from the bound store, so unlike Base64Encode this aborts when none is bound.
std::optional<std::string> SaveLoadManager::Base64Decode(std::string_view base64EncodedData) {
    if (store().rawDataMode()) return std::string(base64EncodedData);
    return base64Decode(base64EncodedData);
}

}  // namespace game
