// A circuit string from outside, played on the board with the linear stand-in for ngspice, so
// that parsing, replay, the loop search and the circuit handler get many more inputs per second.
#include <cstddef>
#include <cstdint>

#include "circuit_replay.h"
#include "linear_solver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::useDataDirOfOurOwn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::LinearSolver solver;
    fuzzing::playCircuit({reinterpret_cast<const char*>(data), size}, &solver);
    return 0;
}
