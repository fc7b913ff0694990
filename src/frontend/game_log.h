#pragma once
// The game's log file in the persistent-data directory: voltwork.log for this run, the previous
// run's kept as voltwork.1.log.
#include <filesystem>
#include <string>

namespace frontend {

inline const std::string kLogFileName = "voltwork.log";
inline const std::string kPreviousLogFileName = "voltwork.1.log";

// Answers an error text, empty when the log file is open.
std::string openGameLog(const std::filesystem::path& dataDir);

}  // namespace frontend
