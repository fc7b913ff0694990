// Our in-process solve against ngspice's own command-line batch run of the same netlist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/solver/netlist.h"
#include "game/solver/ngspice_solver.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every "Index ..." header of the batch output names the columns of the data row after it.
std::map<std::string, double> runBatch(const std::string& deck) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("voltwork-batch-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the deck is fully written
    // before ngspice reads it.
    std::ofstream(folder / "deck.cir") << deck;
    const std::string command =
        "cd '" + folder.string() + "' && ngspice -b deck.cir > out.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(folder / "out.txt");
    std::map<std::string, double> values;
    std::vector<std::string> columns;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        // Wide results come as several tables, so each header replaces the column names while the
        // values gather in one map. The sweep has one point, so the row with index 0 is the only
        // data row. The length check rejects other lines that happen to start with 0.
        if (!fields.empty() && fields[0] == "Index") {
            columns = fields;
        } else if (!fields.empty() && fields[0] == "0" && fields.size() == columns.size()) {
            // Starts at 1 to leave out the index column itself.
            for (std::size_t i = 1; i < fields.size(); ++i)
                values[columns[i]] = std::stod(fields[i]);
        }
    }
    fs::remove_all(folder);
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(status, 0) << deck;
    return values;
}

bool batchAvailable() {
    // The shell's own lookup returns 0 when the program is found.
    return std::system("command -v ngspice > /dev/null 2>&1") == 0;
}

DiodeModel model(const char* name, double n, double rs, double is) {
    return DiodeModel{name, {}}.set("n", n).set("rs", rs).set("is", is);
}

// Each circuit carries all three models, used or not, because a diode that names a model the
// circuit lacks is refused when the netlist is built.
SolverCircuit withModels() {
    SolverCircuit c;
    c.add(model("redLed", 1.7284355044352573, 3.5517619871673967, 5e-20));
    c.add(model("greenLed", 5.549293596627023, 8.363098754570352, 3.713303569491584e-12));
    c.add(DiodeModel{"1n4004", {}}
              .set("n", 2)
              .set("rs", 0)
              .set("is", 1.88e-8)
              .set("ibv", 5e-6)
              .set("cjo", 30)
              .set("M", 0.333));
    return c;
}

TEST(BatchComparison, InProcessValuesMatchTheCommandLineRun) {
    if (!batchAvailable()) GTEST_SKIP() << "ngspice's command-line program is not installed";

    std::vector<SolverCircuit> circuits;
    {
        SolverCircuit c = withModels();  // series resistor before two branches
        c.add(VoltageSourceEntity{"100", "1", "0", 9});
        c.add(ResistorEntity{"101", "1", "2", 220});
        c.add(ResistorEntity{"102", "2", "0", 1000});
        c.add(ResistorEntity{"103", "2", "0", 470});
        circuits.push_back(c);
    }
    {
        SolverCircuit c = withModels();  // LEDs, a plain diode each way, a closed switch
        c.add(VoltageSourceEntity{"100", "1", "0", 12});
        // The 0 ohm resistor stands for the closed switch. The netlist writes it as a tiny
        // resistance, and both runs get that same value, so it causes no difference between them.
        c.add(ResistorEntity{"101", "1", "2", 0});
        c.add(ResistorEntity{"102", "2", "3", 330});
        c.add(DiodeEntity{"103", "3", "0", "redLed"});
        c.add(ResistorEntity{"104", "2", "4", 220});
        c.add(DiodeEntity{"105", "4", "0", "greenLed"});
        c.add(ResistorEntity{"106", "2", "5", 100});
        c.add(DiodeEntity{"107", "5", "0", "1n4004"});
        c.add(DiodeEntity{"108", "0", "2", "1n4004"});
        circuits.push_back(c);
    }
    {
        SolverCircuit c = withModels();  // two batteries in series, a fan-like coil
        c.add(VoltageSourceEntity{"100", "1", "0", 1.5});
        c.add(VoltageSourceEntity{"101", "2", "1", 3.7});
        c.add(ResistorEntity{"102", "2", "0", 30});
        circuits.push_back(c);
    }

    NgspiceSolver solver;
    for (const SolverCircuit& circuit : circuits) {
        // Each circuit names its first source 100. Sweeping it from its own voltage to the same
        // voltage gives a single point, the circuit as drawn.
        const double volts = std::get<VoltageSourceEntity>(*circuit.find("100")).volts;
        DCSweep sweep("100", "100", volts, volts, 1);
        std::vector<PropertyExport> exports;
        for (const SolverEntity& entity : circuit.entities()) {
            // Two exports per entity, in the same order as the exports of the built netlist. The
            // comparison below pairs them by index.
            exports.push_back(sweep.addExport(entityName(entity), "v"));
            exports.push_back(sweep.addExport(entityName(entity), "i"));
        }
        // The exports hold no result until the run has succeeded.
        ASSERT_TRUE(solver.run(circuit, sweep).ok);

        const netlist::Netlist deck = netlist::build(circuit, sweep);
        const auto batch = runBatch(netlist::batchDeck(deck));
        for (std::size_t i = 0; i < exports.size(); ++i) {
            const auto& source = deck.exports[i];
            auto column = [&](const std::string& name) {
                // An empty name means ground, which has no vector and counts as 0. A name the
                // batch run did not print gives NAN, so the comparison fails too and cannot pass
                // by chance on a 0.
                if (name.empty()) return 0.0;
                const auto it = batch.find(name);
                EXPECT_NE(it, batch.end()) << name;
                return it == batch.end() ? NAN : it->second;
            };
            const double plus = column(source.plus);
            const double minus = column(source.minus);
            // The batch run prints seven significant digits of each vector.
            const double tolerance = 1e-12 + 2e-6 * (std::fabs(plus) + std::fabs(minus));
            // The tolerance follows the two operands, not their difference, because rounding
            // errors keep the size of the operands. Across the closed switch both sides are near
            // 12 V, so about 5e-5 V is allowed although the difference itself is tiny.
            EXPECT_NEAR(exports[i].value(), plus - minus, tolerance)
                << sweep.exportAt(i).entityName << " " << sweep.exportAt(i).property;
        }
    }
}

}  // namespace
}  // namespace game
