#pragma once
// Internal to the solver, in the page only: ngspice as a WebAssembly instance of its own beside
// the game's (web/ngspice_module.cpp, page.js compiles it once). The page cannot unload a
// linked-in ngspice after its controlled exit, nor start it twice; an instance is thrown away
// and a fresh one made from the compiled module, as the desktop reloads its library. These
// stand in for ngspice's own entry points.
#include <ngspice/sharedspice.h>

namespace game::ngspice_page {

// Makes a fresh instance and initialises it. Lines of output, the controlled exit and solved
// points reach the given handlers; the game's handlers of status lines, vector lists and the
// background thread do nothing, so the page does not send those. -1 when the page holds no
// ngspice to make an instance of.
int init(SendChar* onText, SendStat* onStatus, ControlledExit* onExit, SendData* onPoint,
         SendInitData* onVectors, BGThreadRunning* onThread, void* user);
int command(char* text);
int circ(char** lines);
// Lets go of the instance; the next init makes another.
void discard();

}  // namespace game::ngspice_page
