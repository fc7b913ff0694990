#pragma once
// Round pictures as cached white textures, tinted at draw time: the software renderer copies a
// texture far faster than it fills a triangle fan. Each shape comes in a few diameters so a small
// dot is not a large disc squeezed down.
#include <SDL.h>

#include <array>
#include <map>
#include <utility>

namespace frontend {

// Glow adds light to what is below; Puff (smoke) covers it.
enum class SpriteShape { Disc, Ring, Glow, Puff };

class SpriteCache {
  public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture of the shape closest above the wanted diameter in pixels.
    SDL_Texture* get(SpriteShape shape, float diameterPixels);

  private:
    SDL_Texture* make(SpriteShape shape, int diameter);
    SDL_Renderer* renderer_;
    std::map<std::pair<SpriteShape, int>, SDL_Texture*> textures_;
};

}  // namespace frontend
