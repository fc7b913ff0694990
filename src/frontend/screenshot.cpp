/*
 * Copies the renderer's current output into a surface and writes a surface to disk as a PNG. A
 * failed readback gives a null surface, which savePng accepts and reports as a message.
 */
#include "frontend/screenshot.h"

#include <SDL_image.h>

#include <system_error>

namespace frontend {

SurfacePtr readFrame(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return nullptr;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // The format has to match the surface's, and the pitch tells SDL where each row starts.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0) {
        return nullptr;
    }
    return surface;
}

std::string savePng(SDL_Surface* surface, const std::filesystem::path& path) {
    if (!surface) return "nothing was drawn to save";
    // A bare file name has no folder to create.
    if (path.has_parent_path()) {
        std::error_code error;
        // Folders that already exist are no error.
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return "cannot create " + path.parent_path().string() + ": " + error.message();
    }
    if (IMG_SavePNG(surface, path.string().c_str()) != 0) {
        return "cannot write " + path.string() + ": " + IMG_GetError();
    }
    return {};
}

}  // namespace frontend
