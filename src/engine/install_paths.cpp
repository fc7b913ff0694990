#include "engine/install_paths.h"

#include <system_error>

namespace engine {

std::filesystem::path executableDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path();
}

std::filesystem::path resourceDir() {
    return executableDir().parent_path() / "share" / "voltwork";
}

std::filesystem::path localeDir() {
    return executableDir().parent_path() / "share" / "locale";
}

}  // namespace engine
