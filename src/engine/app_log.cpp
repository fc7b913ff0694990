#include "engine/app_log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct Sinks {
    // Services such as the advert SDK may log from threads of their own.
    std::mutex mutex;
    std::unique_ptr<std::ofstream> file;
    bool capturing = false;
    std::vector<std::string> capture;
    // Lines wait here until the frame ends (or the buffer fills), so a loop that logs every
    // step costs a copy per line rather than a system call per line.
    std::string pending;
    bool pendingForStderr = false;
    ~Sinks() { flushPending(); }

    void flushPending() {
        if (pending.empty()) return;
        if (pendingForStderr) {
            std::fwrite(pending.data(), 1, pending.size(), stderr);
            std::fflush(stderr);
        }
        if (file) {
            file->write(pending.data(), static_cast<std::streamsize>(pending.size()));
            file->flush();
        }
        pending.clear();
    }
};

constexpr std::size_t kFlushAtBytes = 1 << 16;

Sinks& sinks() {
    static Sinks instance;
    return instance;
}

}  // namespace

void AppLog::write(std::string_view line) {
    if (!enabled_) return;
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    if (toStderr_ || s.file) {
        if (s.pendingForStderr != toStderr_) s.flushPending();
        s.pendingForStderr = toStderr_;
        s.pending.append(line);
        s.pending.push_back('\n');
        if (s.pending.size() >= kFlushAtBytes) s.flushPending();
    }
    if (s.capturing) s.capture.emplace_back(line);
}

void AppLog::flush() {
    const std::lock_guard lock(sinks().mutex);
    sinks().flushPending();
}

bool AppLog::openFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    const std::lock_guard lock(sinks().mutex);
    sinks().flushPending();
    sinks().file = std::move(file);
    return true;
}

void AppLog::closeFile() {
    const std::lock_guard lock(sinks().mutex);
    sinks().flushPending();
    sinks().file.reset();
}

void AppLog::startCapture() {
    const std::lock_guard lock(sinks().mutex);
    sinks().capturing = true;
    sinks().capture.clear();
}

std::vector<std::string> AppLog::stopCapture() {
    const std::lock_guard lock(sinks().mutex);
    sinks().capturing = false;
    return std::move(sinks().capture);
}

const std::vector<std::string>& AppLog::captured() {
    return sinks().capture;
}

}  // namespace engine
