#pragma once
// Where an installed program finds the files that ship with it: beside its own folder, as
// bin/../share/voltwork and bin/../share/locale, so the same build runs from /usr, from a
// prefix of the player's choice or from the build tree (which stages its resources the same way).
#include <filesystem>

namespace engine {

// The folder holding the running program, read from the system; empty when it cannot be told.
std::filesystem::path executableDir();
// share/voltwork beside the program's folder: the resource files (level solutions, icons).
std::filesystem::path resourceDir();
// share/locale beside the program's folder: the translation catalogues, unless set (tests run
// from a folder of their own).
std::filesystem::path localeDir();
void setLocaleDir(std::filesystem::path dir);

}  // namespace engine
