// voltwork-vision SHOT.png [OUT_PREFIX]: writes the screenshot as players with protanopia,
// deuteranopia and tritanopia see it, to OUT_PREFIX-protanopia.png and so on (OUT_PREFIX is
// SHOT without its extension unless given).
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "frontend/colour_vision.h"

namespace {

// Surfaces belong to SDL and must be released by its own function, not by delete.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Converts to one pixel format, so the simulation gets the same layout whatever the image file
// holds. The result is null if either loading or converting fails; the loaded surface is freed on
// return.
Surface loadArgb(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace

// Exits with 2 for a wrong argument count and 1 when an image cannot be read, copied or written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: voltwork-vision SHOT.png [OUT_PREFIX]\n";
        return 2;
    }
    const std::filesystem::path shot = argv[1];
    // "shots/a.png" gives the prefix "shots/a", so the results land beside the screenshot.
    const std::string prefix =
        argc == 3 ? std::string(argv[2]) : (shot.parent_path() / shot.stem()).string();
    const Surface original = loadArgb(shot.string());
    if (!original) {
        std::cerr << "voltwork-vision: cannot read " << shot << ": " << IMG_GetError() << "\n";
        return 1;
    }
    for (const frontend::DichromacyName& d : frontend::kDichromacies) {
        // simulate() changes the pixels in place, so each kind needs a fresh copy; otherwise the
        // effects would pile up.
        const Surface copy(SDL_DuplicateSurface(original.get()));
        if (!copy) {
            std::cerr << "voltwork-vision: " << SDL_GetError() << "\n";
            return 1;
        }
        frontend::simulate(d.kind, *copy);
        const std::string out = prefix + "-" + std::string(d.name) + ".png";
        if (IMG_SavePNG(copy.get(), out.c_str()) != 0) {
            std::cerr << "voltwork-vision: cannot write " << out << ": " << IMG_GetError() << "\n";
            return 1;
        }
        // Printed only after a successful save. A later failure leaves the earlier files in place.
        std::cout << out << "\n";
    }
    return 0;
}
