#pragma once
// Reading back what the renderer drew this frame, before it is presented.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace frontend {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// ARGB8888, the size of the renderer's output. Null when the renderer cannot read back.
SurfacePtr readFrame(SDL_Renderer* renderer);
// Empty on success, else what went wrong.
std::string savePng(SDL_Surface* surface, const std::filesystem::path& path);

}  // namespace frontend
