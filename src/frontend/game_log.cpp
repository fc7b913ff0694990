#include "frontend/game_log.h"

#include <system_error>

#include "engine/app_log.h"

namespace frontend {

std::string openGameLog(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path current = dataDir / kLogFileName;
    if (std::filesystem::exists(current, ec)) {
        std::filesystem::rename(current, dataDir / kPreviousLogFileName, ec);
        // A log that cannot be kept is cleared rather than appended to without end.
        if (ec) std::filesystem::remove(current, ec);
    }
    if (!engine::AppLog::openFile(current)) return "cannot write the log file " + current.string();
    return {};
}

}  // namespace frontend
