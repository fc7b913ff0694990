#include "game/solver/ngspice_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/app_log.h"
#ifdef __EMSCRIPTEN__
#include "game/solver/ngspice_page.h"
#endif

namespace game {
namespace {

std::string lower(const char* text) {
    std::string out = text ? text : "";
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// ngspice's return codes say nothing; its messages are the only sign that loading or solving
// failed. Singular-matrix warnings are not failures: ngspice falls back and solves anyway.
bool reportsFailure(const std::string& lowered) {
    return lowered.find("error") != std::string::npos ||
           lowered.find("aborted") != std::string::npos ||
           lowered.find("not parsed") != std::string::npos;
}

// Restores an environment variable when it goes out of scope.
class EnvOverride {
  public:
    EnvOverride(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

// ngspice, and the OpenMP runtime it loads, keep a few hundred bytes until the process ends; a
// sanitized build should report our leaks, not those.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libngspice.so\nleak:libgomp.so\n";
}

NgspiceLibrary& NgspiceLibrary::process() {
    static NgspiceLibrary library;
    return library;
}

bool NgspiceLibrary::ensureLoaded() {
    if (exited_) {
        APP_LOG("[solver] reloading ngspice after its controlled exit");
        close();
    }
    if (handle_) return true;
    return open();
}

bool NgspiceLibrary::open() {
#ifdef __EMSCRIPTEN__
    // The page has no library to open: it makes an instance of ngspice's module at init.
    static char pageInstance = 0;
    handle_ = &pageInstance;
    init_ = &ngspice_page::init;
    command_ = &ngspice_page::command;
    circ_ = &ngspice_page::circ;
#else
    handle_ = dlopen("libngspice.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        loadError_ = std::string("ngspice's library could not be opened: ") + (why ? why : "");
        return false;
    }
    init_ = reinterpret_cast<decltype(init_)>(dlsym(handle_, "ngSpice_Init"));
    command_ = reinterpret_cast<decltype(command_)>(dlsym(handle_, "ngSpice_Command"));
    circ_ = reinterpret_cast<decltype(circ_)>(dlsym(handle_, "ngSpice_Circ"));
#endif
    if (!init_ || !command_ || !circ_) {
        loadError_ = "ngspice's library lacks its entry points";
        close();
        return false;
    }
    if (!initialiseWithoutStartupScripts()) {
        close();
        return false;
    }
    exited_ = false;
    loadError_.clear();
    return true;
}

// At initialisation ngspice runs its spinit from SPICE_SCRIPTS, then ./.spiceinit, or when there
// is none the .spiceinit in the home directory of the passwd entry (HOME is not consulted). A
// game must not run whatever script lies around, so ngspice starts inside a fresh directory of
// ours that holds no spinit and an empty .spiceinit, which also hides the home one.
bool NgspiceLibrary::initialiseWithoutStartupScripts() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "voltwork-ngspice-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        loadError_ = "no private folder for ngspice's start-up";
        return false;
    }
    const fs::path folder = pattern;
    bool ok = static_cast<bool>(std::ofstream(folder / ".spiceinit") << "* no start-up commands\n");
    const int previous = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && previous >= 0 && chdir(folder.c_str()) == 0;
    bool started = false;
    if (ok) {
        EnvOverride scripts("SPICE_SCRIPTS", folder.string());
        startTranscript();
        started = init_(&onChar, &onStat, &onExit, &onData, &onInitData, &onThread, this) == 0;
        ok = fchdir(previous) == 0;
    }
    if (previous >= 0) ::close(previous);
    fs::remove_all(folder, ec);
    if (!ok)
        loadError_ = "ngspice could not be started in a private folder";
    else if (!started)
        loadError_ = "ngspice could not be started";
    return ok && started;
}

void NgspiceLibrary::close() {
#ifdef __EMSCRIPTEN__
    if (handle_) ngspice_page::discard();
#else
    if (handle_) dlclose(handle_);
#endif
    handle_ = nullptr;
    init_ = nullptr;
    command_ = nullptr;
    circ_ = nullptr;
    exited_ = false;
}

void NgspiceLibrary::command(const char* text) {
    std::string copy = text;
    command_(copy.data());
}

void NgspiceLibrary::releaseCommandMemory() {
    command_(nullptr);
}

void NgspiceLibrary::loadCircuit(const std::vector<std::string>& lines) {
    std::vector<std::string> copies = lines;
    std::vector<char*> pointers;
    for (std::string& line : copies) pointers.push_back(line.data());
    pointers.push_back(nullptr);
    circ_(pointers.data());
}

void NgspiceLibrary::startTranscript() {
    firstFailure_.clear();
}

int NgspiceLibrary::onChar(char* text, int, void* self) {
    auto& library = *static_cast<NgspiceLibrary*>(self);
    APP_LOG("[ngspice] " << (text ? text : ""));
    if (library.firstFailure_.empty() && reportsFailure(lower(text))) {
        library.firstFailure_ = text;
    }
    return 0;
}

int NgspiceLibrary::onStat(char*, int, void*) {
    return 0;
}

int NgspiceLibrary::onExit(int status, NG_BOOL, NG_BOOL, int, void* self) {
    auto& library = *static_cast<NgspiceLibrary*>(self);
    library.exited_ = true;
    if (library.firstFailure_.empty()) {
        library.firstFailure_ = "ngspice exited with status " + std::to_string(status);
    }
    return 0;
}

int NgspiceLibrary::onData(pvecvaluesall all, int, int, void* self) {
    auto& library = *static_cast<NgspiceLibrary*>(self);
    if (!library.sink_ || !all) return 0;
    library.names_.resize(static_cast<std::size_t>(std::max(all->veccount, 0)));
    library.values_.resize(library.names_.size());
    for (std::size_t i = 0; i < library.names_.size(); ++i) {
        library.names_[i] = lower(all->vecsa[i]->name);
        library.values_[i] = all->vecsa[i]->creal;
    }
    library.sink_(library.names_, library.values_);
    return 0;
}

int NgspiceLibrary::onInitData(pvecinfoall, int, void*) {
    return 0;
}

int NgspiceLibrary::onThread(NG_BOOL, int, void*) {
    return 0;
}

}  // namespace game
