#include "engine/app_log.h"
#include "engine/vec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene.h"

namespace {

int sideEffects = 0;
int counted() {
    return ++sideEffects;
}

TEST(AppLog, CapturesLinesAndFormatsNothingWhileOff) {
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    APP_LOG("[undo] step " << counted());
    engine::AppLog::setEnabled(false);
    APP_LOG("[undo] step " << counted());
    engine::AppLog::setEnabled(true);
    auto lines = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"[undo] step 1"}));
    EXPECT_EQ(sideEffects, 1);
}

TEST(AppLog, WritesVectorsWithTwoDecimalsAndLeavesTheStreamAsItWas) {
    std::ostringstream out;
    out << engine::Vec3{1.5f, -2.5f, 0} << ' ' << 0.125;
    EXPECT_EQ(out.str(), "(1.50, -2.50, 0.00) 0.125");
}

}  // namespace

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AppLog, FileReceivesTheFramesLinesWhenTheFrameEnds) {
    const auto path = std::filesystem::temp_directory_path() / "voltwork-log-test.txt";
    std::filesystem::remove(path);
    engine::AppLog::setStderr(false);
    ASSERT_TRUE(engine::AppLog::openFile(path));
    engine::Scene scene;
    APP_LOG("first line");
    APP_LOG("second line");
    scene.step();
    EXPECT_EQ(readAll(path), "first line\nsecond line\n");
    engine::AppLog::closeFile();
    engine::AppLog::setStderr(true);
    std::filesystem::remove(path);
}

}  // namespace
