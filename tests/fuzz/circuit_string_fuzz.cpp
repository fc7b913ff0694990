// A circuit string from outside, played on the board with ngspice solving it.
#include <cstddef>
#include <cstdint>

#include "circuit_replay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::useDataDirOfOurOwn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::playCircuit({reinterpret_cast<const char*>(data), size}, nullptr);
    return 0;
}
