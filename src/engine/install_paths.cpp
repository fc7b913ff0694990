/*
 * Derives the resource and translation folders from the location of the running executable, with a
 * process-wide override for the translation folder alone.
 */
#include "engine/install_paths.h"

#include <optional>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path>& chosenLocaleDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

}  // namespace

std::filesystem::path executableDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // With the link unreadable, the folders built on this empty path turn relative, such as
    // share/voltwork.
    if (error) return {};
    return self.parent_path();
}

std::filesystem::path resourceDir() {
    return executableDir().parent_path() / "share" / "voltwork";
}

std::filesystem::path localeDir() {
    if (chosenLocaleDir()) return *chosenLocaleDir();
    return executableDir().parent_path() / "share" / "locale";
}

void setLocaleDir(std::filesystem::path dir) {
    chosenLocaleDir() = std::move(dir);
}

}  // namespace engine
