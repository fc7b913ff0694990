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

    // Lines the frame finds too fine-grained to keep (one per drag step, one per frame) are
    // written only when this is on: in the development profile.
    static bool frameNoise() { return enabled_ && frameNoise_; }
    static void setFrameNoise(bool on) { frameNoise_ = on; }

    static void write(std::string_view line);
    // Lines leave at the end of each frame, when 64 KiB are waiting, and at exit, for a
    // writer thread of the log's own that puts them on stderr and in the file: a log line
    // never waits for a disk. endFrame() hands them over; flush() also waits until they are
    // written. Where threads are absent (a browser build without them), the hand-over writes
    // the lines itself.
    static void endFrame();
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
    static inline bool frameNoise_ = false;
};

}  // namespace engine

// Usage: APP_LOG("[undo] executing " << index);  The stream expression is evaluated only
// while the log is on, so log lines in hot loops cost one branch when it is off. It is a chain of
// <<, so it cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define APP_LOG(streamExpr)                               \
    do {                                                  \
        if (::engine::AppLog::enabled()) {                \
            std::ostringstream appLogStream_;             \
            appLogStream_ << streamExpr;                  \
            ::engine::AppLog::write(appLogStream_.str()); \
        }                                                 \
    } while (false)

// A line of per-frame noise, such as one per drag step.
#define APP_LOG_FRAME(streamExpr)                         \
    do {                                                  \
        if (::engine::AppLog::frameNoise()) {             \
            std::ostringstream appLogStream_;             \
            appLogStream_ << streamExpr;                  \
            ::engine::AppLog::write(appLogStream_.str()); \
        }                                                 \
    } while (false)
// NOLINTEND(bugprone-macro-parentheses)
