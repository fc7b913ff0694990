/*
 * Passes the solver's calls on to the page's script and turns the instance's reports back into
 * calls of ngspice's handler types. init stores the handlers and starts the instance; reports then
 * arrive through one exported C function, which picks the handler by kind. There is one set of
 * handlers, so a later init replaces the earlier one's.
 */
#include "game/solver/ngspice_page.h"

#include <emscripten.h>

#include <cstddef>

#include "game/solver/ngspice_page_wire.h"

// ngspice_page.js: the page's side of the instance.
extern "C" {
int voltwork_ngspice_start();
int voltwork_ngspice_command(const char* text);
int voltwork_ngspice_circ(char** lines);
void voltwork_ngspice_discard();
}

namespace game::ngspice_page {
namespace {

struct Handlers {
    SendChar* onText = nullptr;
    ControlledExit* onExit = nullptr;
    SendData* onPoint = nullptr;
    void* user = nullptr;
};

Handlers& handlers() {
    static Handlers instance;
    return instance;
}

}  // namespace

int init(SendChar* onText, SendStat*, ControlledExit* onExit, SendData* onPoint, SendInitData*,
         BGThreadRunning*, void* user) {
    // Stored before the start, so a report sent while the instance starts already finds its
    // handler.
    handlers() = Handlers{onText, onExit, onPoint, user};
    return voltwork_ngspice_start();
}

int command(char* text) {
    return voltwork_ngspice_command(text);
}

int circ(char** lines) {
    return voltwork_ngspice_circ(lines);
}

void discard() {
    voltwork_ngspice_discard();
}

}  // namespace game::ngspice_page

// One report of the instance, its bytes copied into the game's memory (and ended by a NUL) for
// the length of the call.
extern "C" EMSCRIPTEN_KEEPALIVE void voltwork_ngspice_report(int kind, char* bytes, int length,
                                                             int number) {
    using game::ngspice_wire::Report;
    const auto& h = game::ngspice_page::handlers();
    switch (static_cast<Report>(kind)) {
        case Report::Text:
            if (h.onText) h.onText(bytes, 0, h.user);
            return;
        case Report::Exit:
            // A flag the bytes do not reach counts as false: with length 1, "immediate" is read
            // and "quit" is false.
            if (h.onExit)
                h.onExit(number, length > 0 && bytes[0] != 0, length > 1 && bytes[1] != 0, 0,
                         h.user);
            return;
        case Report::Point: {
            // The records point into bytes and this local, so the handler must copy what it keeps.
            game::ngspice_wire::UnpackedPoint point;
            if (h.onPoint && game::ngspice_wire::unpackPoint(
                                 bytes, static_cast<std::size_t>(length), number, point))
                h.onPoint(&point.all, number, 0, h.user);
            return;
        }
    }
}
