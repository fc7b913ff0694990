#include "frontend/sdl_context.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string_view>

#include "engine/app_log.h"
#include "engine/install_paths.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOLTWORK_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define VOLTWORK_LEAK_CHECKED 1
#endif

#ifdef VOLTWORK_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace frontend {
namespace {

// A sanitized build looks for leaks after the program ends, when SDL has already unloaded the
// graphics driver's modules: what they keep until exit would show under no module name, so no
// suppression could name it and every run would fail. Kept loaded, they can be named.
void keepModulesLoadedForTheLeakReport() {
#ifdef VOLTWORK_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

// An OpenGL renderer whose GL is a software rasterizer (Mesa's llvmpipe or softpipe on a
// machine without a GPU) draws a board ten to twenty times slower than SDL's own software
// renderer.
bool onSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
        !info.name || std::string_view(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): GL entry points come untyped.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): GL strings are bytes.
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (gl.find(software) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlContext> SdlContext::open(const std::string& title, WindowSize size,
                                             RendererChoice renderer, std::string& error) {
    std::unique_ptr<SdlContext> context(new SdlContext);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // One tap is one gesture: touch mode filters SDL's synthesised mouse events itself, and a
    // mouse never pretends to be a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window's close button asks before unsaved work is lost, so it must not end the game
    // on its own; SDL_QUIT then comes only from the system.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (renderer == RendererChoice::Software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return nullptr;
    }
    context->sdlOpen_ = true;
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    context->ttfOpen_ = true;
    context->imageOpen_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    // Sound is a nicety: without an audio device the game carries on silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        context->audioOpen_ = true;
    } else {
        APP_LOG("[sound] no audio device, playing silently: " << SDL_GetError());
    }

    context->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!context->window_) {
        error = std::string("the window could not open: ") + SDL_GetError();
        return nullptr;
    }
    // The icon desktops without the .desktop entry (a game run from the build tree) show.
    const std::string icon = (engine::resourceDir() / "window-icon.png").string();
    if (SDL_Surface* picture = IMG_Load(icon.c_str())) {
        SDL_SetWindowIcon(context->window_, picture);
        SDL_FreeSurface(picture);
    } else {
        APP_LOG("[video] no window icon: " << IMG_GetError());
    }
    const Uint32 flags =
        renderer == RendererChoice::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
    context->renderer_ = SDL_CreateRenderer(context->window_, -1, flags);
    if (context->renderer_ && renderer == RendererChoice::Default &&
        onSoftwareGl(context->renderer_)) {
        APP_LOG(
            "[video] the accelerated renderer is a software rasterizer; drawing with SDL's own");
        SDL_DestroyRenderer(context->renderer_);
        context->renderer_ = nullptr;
    }
    if (!context->renderer_ && renderer == RendererChoice::Default) {
        context->renderer_ = SDL_CreateRenderer(context->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!context->renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(context->renderer_, SDL_BLENDMODE_BLEND);
    return context;
}

SdlContext::~SdlContext() {
    keepModulesLoadedForTheLeakReport();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (audioOpen_) Mix_CloseAudio();
    if (imageOpen_) IMG_Quit();
    if (ttfOpen_) TTF_Quit();
    if (sdlOpen_) SDL_Quit();
}

}  // namespace frontend
