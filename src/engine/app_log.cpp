#include "engine/app_log.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
namespace {

// Where threads are absent (the browser build without pthreads) the frame writes the lines
// itself when it hands them off.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

// A piece of the log on its way out, with where it goes.
struct Chunk {
    std::string text;
    bool toStderr = false;
};

void writeChunk(const Chunk& chunk, std::ofstream* out) {
    if (chunk.toStderr) {
        std::fwrite(chunk.text.data(), 1, chunk.text.size(), stderr);
        std::fflush(stderr);
    }
    if (out) {
        out->write(chunk.text.data(), static_cast<std::streamsize>(chunk.text.size()));
        out->flush();
    }
}

// Lines wait in `pending` until the frame ends (or the buffer fills), so a loop that logs every
// step costs a copy per line rather than a system call per line. The frame then hands them to
// a writer thread of their own: a slow disk or a full terminal pipe stalls that thread, never
// the frame.
struct Sinks {
    // Services such as the advert SDK may log from threads of their own.
    std::mutex mutex;
    std::condition_variable work, done;
    std::unique_ptr<std::ofstream> file;  // changed only while nothing is queued
    bool capturing = false;
    std::vector<std::string> capture;
    std::string pending;
    bool pendingForStderr = false;
    std::deque<Chunk> queue;
    bool writing = false;  // the writer holds a chunk outside the queue
    bool writerStarted = false;
    bool stopping = false;
    bool writerExited = false;

    ~Sinks() {
        std::unique_lock lock(mutex);
        handOff();
        if (!writerStarted) return;
        stopping = true;
        work.notify_one();
        done.wait(lock, [&] { return writerExited; });
    }

    // Caller holds the mutex.
    void handOff() {
        if (pending.empty()) return;
        if constexpr (!kWriterThread) {
            writeChunk({std::move(pending), pendingForStderr}, file.get());
            pending.clear();
            return;
        }
        queue.push_back({std::move(pending), pendingForStderr});
        pending.clear();
        if (!writerStarted) {
            writerStarted = true;
            std::thread([this] { writeLoop(); }).detach();
        }
        work.notify_one();
    }

    // Caller holds the lock; answers with everything handed off so far written.
    void drain(std::unique_lock<std::mutex>& lock) {
        handOff();
        done.wait(lock, [&] { return queue.empty() && !writing; });
    }

    void writeLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return !queue.empty() || stopping; });
            if (queue.empty()) break;
            Chunk chunk = std::move(queue.front());
            queue.pop_front();
            writing = true;
            std::ofstream* out = file.get();
            lock.unlock();
            writeChunk(chunk, out);
            lock.lock();
            writing = false;
            done.notify_all();
        }
        writerExited = true;
        done.notify_all();
    }
};

constexpr std::size_t kHandOffAtBytes = 1 << 16;

Sinks& sinks() {
    static Sinks instance;
    if constexpr (kWriterThread) {
        // A forked child has no writer thread: it starts its own when it first needs one.
        static const int registered = pthread_atfork(nullptr, nullptr, [] {
            Sinks& s = instance;
            s.writerStarted = false;
            s.writing = false;
            s.queue.clear();
        });
        static_cast<void>(registered);
    }
    return instance;
}

// A log line is one line whatever it quotes: text from outside (a cloud key, a server's
// message) cannot start a line of its own that looks like the game's.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

std::string oneLine(std::string_view line) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(line.size() + 8);
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (isControl(c)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void AppLog::write(std::string_view rawLine) {
    if (!enabled_) return;
    std::string escaped;
    if (std::any_of(rawLine.begin(), rawLine.end(), isControl)) escaped = oneLine(rawLine);
    const std::string_view line = escaped.empty() ? rawLine : std::string_view(escaped);
    Sinks& s = sinks();
    const std::lock_guard lock(s.mutex);
    if (toStderr_ || s.file) {
        if (s.pendingForStderr != toStderr_) s.handOff();
        s.pendingForStderr = toStderr_;
        s.pending.append(line);
        s.pending.push_back('\n');
        if (s.pending.size() >= kHandOffAtBytes) s.handOff();
    }
    if (s.capturing) s.capture.emplace_back(line);
}

void AppLog::endFrame() {
    const std::lock_guard lock(sinks().mutex);
    sinks().handOff();
}

void AppLog::flush() {
    std::unique_lock lock(sinks().mutex);
    sinks().drain(lock);
}

bool AppLog::openFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    std::unique_lock lock(sinks().mutex);
    sinks().drain(lock);
    sinks().file = std::move(file);
    return true;
}

void AppLog::closeFile() {
    std::unique_lock lock(sinks().mutex);
    sinks().drain(lock);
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
