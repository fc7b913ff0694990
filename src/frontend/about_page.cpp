/*
 * Stacks paragraphs down the given area: an introduction, one line for each entry of kLicences in
 * table order, and a closing note. A running y links them: paragraph answers where its text ends,
 * and the next one starts a gap below, so a line that wraps pushes the rest down. The area's
 * height is not consulted.
 */
#include "frontend/about_page.h"

#include <string>

#include "frontend/dialog_frame.h"
#include "frontend/palette.h"

namespace frontend {
namespace {

// The libraries compiled into the page, as Debian ships their sources, and their terms.
struct Licence {
    const char* what;
    const char* terms;
};
constexpr Licence kLicences[] = {
    {"ngspice 39.3", "BSD 3-clause; its numparam part GNU LGPL 2, linked in statically"},
    {"SDL2 2.26.5, SDL2_ttf 2.20.1, SDL2_image 2.6.3, SDL2_mixer 2.6.2", "zlib licence"},
    {"FreeType 2.12.1", "FreeType licence"},
    {"zlib 1.2.13", "zlib licence"},
    {"fmt 9.1.0, nlohmann-json 3.11.2", "MIT licence"},
    {"fast_float 3.9.0", "MIT or Apache 2.0 licence"},
    {"DejaVu Sans", "Bitstream Vera licence"},
};

}  // namespace

void layoutAboutPage(UiKit& ui, const SDL_FRect& area) {
    float y = area.y;
    y = paragraph(ui,
                  "Voltwork in the browser: the same game as on the desktop, built from the "
                  "same sources for WebAssembly.",
                  area.x, y, area.w, 15, palette::kText) +
        ui.px(10);
    for (const Licence& licence : kLicences) {
        // The std::string comes first because two plain C strings cannot be joined with +.
        y = paragraph(ui, std::string(licence.what) + ": " + licence.terms, area.x, y, area.w, 14,
                      palette::kTextDim) +
            ui.px(6);
    }
    // Starts 12 units below the last licence: 6 from the loop's final step and 6 here.
    paragraph(ui,
              "licences/ beside the page holds each licence, numparam's source, and the objects of "
              "the page's ngspice with the command that links them, to relink it with a changed "
              "numparam.",
              area.x, y + ui.px(6), area.w, 14, palette::kTextDim);
}

}  // namespace frontend
