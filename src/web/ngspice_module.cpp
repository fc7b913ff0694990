// ngspice as a WebAssembly module of its own (ngspice.wasm), of which the game makes a fresh
// instance each time it starts the solver (game/solver/ngspice_page.cpp): an instance that has
// made its controlled exit is thrown away, as the desktop reloads ngspice's library. Its reports
// go to the game as bytes through Module.voltworkReport; ngspice_module.js takes the game's texts.
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "game/solver/ngspice_page_wire.h"

namespace {

using game::ngspice_wire::Report;

EM_JS(void, send_report, (int kind, const char* bytes, int length, int number),
      { Module.voltworkReport(kind, HEAPU8.subarray(bytes, bytes + length), number); });

void report(Report kind, const char* bytes, std::size_t length, int number) {
    send_report(static_cast<int>(kind), bytes, static_cast<int>(length), number);
}

int onText(char* text, int, void*) {
    if (text) report(Report::Text, text, std::strlen(text), 0);
    return 0;
}

int onStatus(char*, int, void*) {
    return 0;
}

int onExit(int status, NG_BOOL immediate, NG_BOOL quit, int, void*) {
    const char flags[2] = {static_cast<char>(immediate), static_cast<char>(quit)};
    report(Report::Exit, flags, sizeof flags, status);
    return 0;
}

int onPoint(pvecvaluesall point, int, int, void*) {
    if (!point) return 0;
    static std::vector<char> packed;
    game::ngspice_wire::packPoint(*point, packed);
    report(Report::Point, packed.data(), packed.size(), point->veccount);
    return 0;
}

int onVectors(pvecinfoall, int, void*) {
    return 0;
}

int onThread(NG_BOOL, int, void*) {
    return 0;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int voltwork_ngspice_init() {
    return ngSpice_Init(&onText, &onStatus, &onExit, &onPoint, &onVectors, &onThread, nullptr);
}
