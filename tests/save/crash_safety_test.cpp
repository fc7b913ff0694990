#include <sys/wait.h>

#include <csignal>
#include <random>
#include <thread>

#include "save_fixture.h"

namespace {

game::SaveDAO recordOf(char fill) {
    game::SaveDAO record;
    for (int i = 0; i < 100; ++i) {
        record.savedCircuits.emplace_back(std::string(1, fill) + std::to_string(i),
                                          std::string(3000, fill));
    }
    return record;
}

using CrashSafety = SaveFolder;

TEST_F(CrashSafety, AWriterKilledMidSaveLeavesTheOldRecordOrTheNew) {
    const game::SaveDAO a = recordOf('a');
    const game::SaveDAO b = recordOf('b');
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(saves().save(a));
    // Kills spread over a few saves' time, however fast this build serialises.
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count() +
                            1;

    std::mt19937 random(3);
    int killedMidWrite = 0;
    // Until enough kills have landed inside a write, with a cap so a broken writer still ends.
    for (int round = 0; round < 400 && (round < 40 || killedMidWrite < 3); ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int i = 0;; ++i) (void)saves().save(i % 2 == 0 ? b : a);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(random() % static_cast<unsigned>(4 * saveMicros)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (!filesNamedWith(".tmp-").empty()) ++killedMidWrite;

        const game::SaveDAO& loaded = restart();
        ASSERT_TRUE(loaded == a || loaded == b) << "round " << round;
        ASSERT_TRUE(told.empty()) << told.front();
    }
    // Without kills that land inside a write the loop above would prove nothing.
    EXPECT_GT(killedMidWrite, 0);
}

}  // namespace
