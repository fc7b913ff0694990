#pragma once
// Text labels as cached textures: each (text, pixel size) is rasterised once in white and
// tinted when drawn. Entries unused for a while are dropped so changing readouts do not pile up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/vec.h"

namespace frontend {

enum class TextAlign { Left, Center };

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool fontAvailable();
    // Missing font or empty text give an empty texture; callers draw nothing then.
    const TextTexture& get(const std::string& text, int pixelSize);
    // Draws with (x, y) as the top of the text, aligned horizontally; answers the drawn width.
    int draw(const std::string& text, int pixelSize, float x, float y, engine::Color color,
             TextAlign align = TextAlign::Left);
    // Drops entries not drawn in the last `frames` frames; call once a frame.
    void endFrame(std::uint64_t frames = 240);

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        TextTexture texture;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    bool fontMissingLogged_ = false;
};

}  // namespace frontend
