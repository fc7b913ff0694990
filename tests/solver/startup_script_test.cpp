/*
 * Plants startup scripts in a temporary folder, points both the working directory and
 * SPICE_SCRIPTS at it, and then solves a circuit while the log is captured. The scripts must be in
 * place before the solver is created, since ngspice reads such files while it initialises. The
 * test passes when their marker text is absent from the log and the solution is still right.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app_log.h"
#include "game/solver/ngspice_solver.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(SolverStartup, RunsNoStartupScriptFromTheWorkingDirectoryOrTheEnvironment) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("voltwork-spiceinit-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / ".spiceinit") << "echo STARTUP_SCRIPT_RAN\n";
    std::ofstream(folder / "spinit") << "echo STARTUP_SCRIPT_RAN\n";
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    setenv("SPICE_SCRIPTS", folder.c_str(), 1);

    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    circuit.add(ResistorEntity{"101", "1", "0", 100});
    DCSweep sweep("100", "100", 9, 9, 1);
    const PropertyExport current = sweep.addExport("101", "i");

    engine::AppLog::setEnabled(true);
    engine::AppLog::startCapture();
    NgspiceSolver solver;
    const SolveStatus status = solver.run(circuit, sweep);
    const auto lines = engine::AppLog::stopCapture();

    // Checked before the directory is restored below, because the solver must leave both settings
    // as it found them.
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_STREQ(std::getenv("SPICE_SCRIPTS"), folder.c_str());
    // Leave the folder before deleting it, or the process would be left in a directory that no
    // longer exists.
    fs::current_path(previous);
    fs::remove_all(folder);

    ASSERT_TRUE(status.ok) << status.error;
    EXPECT_NEAR(current.value(), 0.09, 1e-9);
    bool sawSolverOutput = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("STARTUP_SCRIPT_RAN"), std::string::npos) << line;
        sawSolverOutput = sawSolverOutput || line.starts_with("[ngspice] ");
    }
    // The script's echo would have come through the same route as this output.
    EXPECT_TRUE(sawSolverOutput);
}

}  // namespace
}  // namespace game
