#pragma once
// The application log: free-form lines to stderr, a file and (for tests) memory.
// Switched off as a whole by the start-up switch; while off, APP_LOG formats nothing.
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AppLog {
  public:
    static bool enabled() { return enabled_; }
    static void setEnabled(bool on) { enabled_ = on; }

    static void write(std::string_view line);
    // Lines reach stderr and the file at the end of each frame, when 64 KiB are waiting, and
    // at exit; flush() sends them now.
    static void flush();

    // Sinks. stderr is on by default; a log file is opened on request.
    static void setStderr(bool on) { toStderr_ = on; }
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();

    // In-memory capture for tests and tools.
    static void startCapture();
    static std::vector<std::string> stopCapture();
    static const std::vector<std::string>& captured();

  private:
    static inline bool enabled_ = true;
    static inline bool toStderr_ = true;
};

}  // namespace engine

// Usage: APP_LOG("[undo] executing " << index);  The stream expression is evaluated only
// while the log is on, so log lines in hot loops cost one branch when it is off.
#define APP_LOG(streamExpr)                               \
    do {                                                  \
        if (::engine::AppLog::enabled()) {                \
            std::ostringstream appLogStream_;             \
            appLogStream_ << streamExpr;                  \
            ::engine::AppLog::write(appLogStream_.str()); \
        }                                                 \
    } while (false)
