#pragma once
// Internal to the solver: ngspice's shared library, opened with dlopen. ngspice keeps all of its
// state per process, so there is one library for the process, used from the main thread; it is
// closed and opened again after ngspice reports a controlled exit, which leaves it unusable.
// In the page, the library is an instance of ngspice's own WebAssembly module (ngspice_page.h).
#include <ngspice/sharedspice.h>

#include <functional>
#include <string>
#include <vector>

namespace game {

class NgspiceLibrary {
  public:
    // One solved point: vector names (lower case) and their real values, in the same order.
    using PointSink = std::function<void(const std::vector<std::string>& names,
                                         const std::vector<double>& values)>;

    static NgspiceLibrary& process();

    // Opens and initialises the library if needed; false with loadError() when it cannot.
    bool ensureLoaded();
    const std::string& loadError() const { return loadError_; }

    void command(const char* text);
    // Frees ngspice's memory of earlier commands.
    void releaseCommandMemory();
    void loadCircuit(const std::vector<std::string>& lines);

    // Output since the last call, scanned as it arrives; the first line that reports a failure.
    void startTranscript();
    const std::string& firstFailure() const { return firstFailure_; }
    bool exited() const { return exited_; }

    void setPointSink(PointSink sink) { sink_ = std::move(sink); }

    // A report handler that starts another run would re-enter ngspice mid-analysis.
    bool busy() const { return busy_; }
    class BusyScope {
      public:
        explicit BusyScope(NgspiceLibrary& library) : library_(library) { library_.busy_ = true; }
        ~BusyScope() { library_.busy_ = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        NgspiceLibrary& library_;
    };

  private:
    NgspiceLibrary() = default;
    bool open();
    void close();
    bool initialiseWithoutStartupScripts();

    static int onChar(char* text, int id, void* self);
    static int onStat(char* text, int id, void* self);
    static int onExit(int status, NG_BOOL immediate, NG_BOOL quit, int id, void* self);
    static int onData(pvecvaluesall values, int count, int id, void* self);
    static int onInitData(pvecinfoall info, int id, void* self);
    static int onThread(NG_BOOL running, int id, void* self);

    void* handle_ = nullptr;
    int (*init_)(SendChar*, SendStat*, ControlledExit*, SendData*, SendInitData*, BGThreadRunning*,
                 void*) = nullptr;
    int (*command_)(char*) = nullptr;
    int (*circ_)(char**) = nullptr;
    std::string loadError_;
    std::string firstFailure_;
    bool exited_ = false;
    bool busy_ = false;
    PointSink sink_;
    std::vector<std::string> names_;
    std::vector<double> values_;
};

}  // namespace game
