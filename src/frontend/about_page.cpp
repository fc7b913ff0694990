#include "frontend/about_page.h"

#include "frontend/dialog_frame.h"
#include "frontend/palette.h"

namespace frontend {
namespace {

// The libraries compiled into the page, as Debian ships their sources.
constexpr const char* kLicences[] = {
    "ngspice 39.3: BSD 3-clause; its numparam part: GNU LGPL 2. The page links numparam in: "
    "licences/ beside the page holds numparam's source and the page's object files with the "
    "command that links them, to relink the page with a changed numparam.",
    "SDL2 2.26.5, SDL2_ttf 2.20.1, SDL2_image 2.6.3, SDL2_mixer 2.6.2: zlib licence.",
    "FreeType 2.12.1: FreeType licence. DejaVu Sans: Bitstream Vera licence.",
    "fmt 9.1.0 and nlohmann-json 3.11.2: MIT licence. fast_float 3.9.0: MIT or Apache 2.0.",
    "Each licence's full text is in licences/ beside the page.",
};

}  // namespace

void layoutAboutPage(UiKit& ui, const SDL_FRect& area) {
    float y = area.y;
    y = paragraph(ui,
                  "Voltwork in the browser: the same game as on the desktop, built from the "
                  "same sources for WebAssembly.",
                  area.x, y, area.w, 15, palette::kText) +
        ui.px(10);
    for (const char* licence : kLicences) {
        y = paragraph(ui, licence, area.x, y, area.w, 14, palette::kTextDim) + ui.px(6);
    }
}

}  // namespace frontend
