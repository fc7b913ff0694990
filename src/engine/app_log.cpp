#include "engine/app_log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {
namespace {

struct Sinks {
    std::unique_ptr<std::ofstream> file;
    bool capturing = false;
    std::vector<std::string> capture;
};

Sinks& sinks() {
    static Sinks instance;
    return instance;
}

}  // namespace

void AppLog::write(std::string_view line) {
    if (!enabled_) return;
    Sinks& s = sinks();
    if (toStderr_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        *s.file << line << '\n';
        s.file->flush();
    }
    if (s.capturing) s.capture.emplace_back(line);
}

bool AppLog::openFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    sinks().file = std::move(file);
    return true;
}

void AppLog::closeFile() { sinks().file.reset(); }

void AppLog::startCapture() {
    sinks().capturing = true;
    sinks().capture.clear();
}

std::vector<std::string> AppLog::stopCapture() {
    sinks().capturing = false;
    return std::move(sinks().capture);
}

const std::vector<std::string>& AppLog::captured() { return sinks().capture; }

}  // namespace engine
