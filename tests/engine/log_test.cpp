/*
 * Checks what APP_LOG delivers to memory, to a file and to a pipe, and how a vector prints. The
 * log's switches are static and outlive a test, so tests that silence stderr turn it on again.
 * Lines for a file wait until Scene::step ends the frame; flush or closeFile then comes before the
 * result is checked.
 */
#include "engine/app_log.h"
#include "engine/vec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/scene.h"

namespace {

// Counts how often the streamed expression is evaluated; it is never reset.
int sideEffects = 0;
int counted() {
    return ++sideEffects;
}

TEST(AppLog, CapturesLinesAndFormatsNothingWhileOff) {
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    APP_LOG("[undo] step " << counted());
    engine::AppLog::setEnabled(false);
    // The operand must not be evaluated while the log is off: a second call would leave
    // sideEffects at 2.
    APP_LOG("[undo] step " << counted());
    engine::AppLog::setEnabled(true);
    auto lines = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"[undo] step 1"}));
    EXPECT_EQ(sideEffects, 1);
}

// Quoted text from outside (a cloud key, a server's message) stays on its own line.
TEST(AppLog, ALineStaysOneLineWhateverItQuotes) {
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    APP_LOG("[csync]child key:"
            << "0000\n[save] saved\r\x1b[2J"
            << "\tend");
    auto lines = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    // Newline, carriage return and escape come out as visible text, while the tab passes
    // unchanged. A raw newline would let the quoted "[save] saved" pass for an entry of its own.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[csync]child key:0000\\n[save] saved\\r\\x1b[2J\tend"}));
}

TEST(AppLog, WritesVectorsWithTwoDecimalsAndLeavesTheStreamAsItWas) {
    std::ostringstream out;
    // The number after the vector shows that the formatting was restored: two fixed decimals left
    // behind would shorten 0.125.
    out << engine::Vec3{1.5f, -2.5f, 0} << ' ' << 0.125;
    EXPECT_EQ(out.str(), "(1.50, -2.50, 0.00) 0.125");
}

}  // namespace

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AppLog, FileReceivesTheFramesLinesOnceTheFrameHandsThemOver) {
    const auto path = std::filesystem::temp_directory_path() / "voltwork-log-test.txt";
    std::filesystem::remove(path);
    engine::AppLog::setStderr(false);
    ASSERT_TRUE(engine::AppLog::openFile(path));
    engine::Scene scene;
    APP_LOG("first line");
    APP_LOG("second line");
    EXPECT_EQ(readAll(path), "") << "lines wait for the frame's end";
    scene.step();
    // The step only hands the lines over, so the flush is needed before the file can be read
    // reliably.
    engine::AppLog::flush();
    EXPECT_EQ(readAll(path), "first line\nsecond line\n");
    engine::AppLog::closeFile();
    engine::AppLog::setStderr(true);
    std::filesystem::remove(path);
}

// A sink that stops taking lines (a terminal pipe nobody reads, a stalled disk) holds up only
// the log's writer: the frames go on, and every line arrives once the sink drains.
TEST(AppLog, AStalledSinkNeverHoldsUpAFrame) {
    const auto fifo = std::filesystem::temp_directory_path() / "voltwork-log-fifo";
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened before the log's end and without blocking, since a plain open for reading would wait
    // for a writer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    engine::AppLog::setStderr(false);
    ASSERT_TRUE(engine::AppLog::openFile(fifo));
    engine::Scene scene;
    const std::string line(1000, 'x');
    // Far more than a pipe holds, over many frames, while nothing reads.
    for (int frame = 0; frame < 200; ++frame) {
        // Each line is 1000 characters and a newline, so 200 frames of 10 lines make 2,002,000
        // bytes.
        for (int i = 0; i < 10; ++i) APP_LOG(line);
        scene.step();
    }
    std::size_t received = 0;
    std::thread drain([&] {
        char buffer[1 << 16];
        while (received < std::size_t{200} * 10 * 1001) {
            // An empty pipe gives -1 and one without a writer gives 0; both just lead to another
            // try.
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0) received += static_cast<std::size_t>(n);
        }
    });
    // The drain is already running here, so a close that waits for queued lines can finish.
    engine::AppLog::closeFile();
    drain.join();
    // Read only after the join, so the plain counter needs no lock.
    EXPECT_EQ(received, 200u * 10u * 1001u);
    ::close(reader);
    engine::AppLog::setStderr(true);
    std::filesystem::remove(fifo);
}

}  // namespace
