#pragma once
// SDL and its companion libraries, the window and the renderer, opened together and closed in
// reverse order. Opening reports failure as a message instead of throwing.
#include <SDL.h>

#include <memory>
#include <string>

#include "frontend/launch_options.h"

namespace frontend {

enum class RendererChoice { Default, Software };

class SdlContext {
  public:
    static std::unique_ptr<SdlContext> open(const std::string& title, WindowSize size,
                                            RendererChoice renderer, std::string& error);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool audioOpen() const { return audioOpen_; }

  private:
    SdlContext() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlOpen_ = false, ttfOpen_ = false, imageOpen_ = false, audioOpen_ = false;
};

}  // namespace frontend
