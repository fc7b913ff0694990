#include "engine/app_log.h"
#include "engine/vec.h"

#include <gtest/gtest.h>

namespace {

int sideEffects = 0;
int counted() { return ++sideEffects; }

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
