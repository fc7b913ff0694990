/*
 * Turns text into white textures with SDL_ttf and draws them tinted. A lookup is keyed by size and
 * text, opens the font at that size when first needed, and stamps the entry with the current
 * frame. The frame counter advances in endFrame, which uses those stamps to evict old entries, so
 * it has to run once per frame.
 */
#include "frontend/text_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/app_log.h"

namespace frontend {
namespace {

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [size, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
}

TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    // A failed open is stored as null and not tried again for that size; one log line covers all
    // sizes.
    if (!opened && !fontMissingLogged_) {
        APP_LOG("[text] font " << fontPath_ << " could not open: " << TTF_GetError());
        fontMissingLogged_ = true;
    }
    fonts_[pixelSize] = opened;
    return opened;
}

bool TextCache::fontAvailable() {
    return font(16) != nullptr;
}

const TextTexture& TextCache::get(const std::string& text, int pixelSize) {
    static const TextTexture empty;
    // Clamping before the key is built lets sizes 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (text.empty()) return empty;
    std::string key = std::to_string(pixelSize);
    // The separator keeps size 12 with text "3x" apart from size 123 with text "x".
    key += '\x1f';
    key += text;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        if (TTF_Font* f = font(pixelSize)) {
            if (SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                entry.texture.width = surface->w;
                entry.texture.height = surface->h;
                SDL_FreeSurface(surface);
            }
        }
        // A failed rendering is cached as an empty texture too. The returned reference survives
        // later insertions, but not the entry's removal in endFrame.
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

int TextCache::draw(const std::string& text, int pixelSize, float x, float y, engine::Color color,
                    TextAlign align) {
    const TextTexture& t = get(text, pixelSize);
    if (!t.texture || color.a <= 0) return t.width;
    float left = x;
    if (align == TextAlign::Center) left -= static_cast<float>(t.width) * 0.5f;
    // The texture is shared by all draws of this text, so the tint is set again each time.
    SDL_SetTextureColorMod(t.texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(t.texture, channel(color.a));
    // Whole-pixel positions keep the glyphs sharp: a width of 25 centred on 100 starts at 87.5 and
    // is drawn at 88.
    const SDL_FRect target{std::round(left), std::round(y), static_cast<float>(t.width),
                           static_cast<float>(t.height)};
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &target);
    return t.width;
}

void TextCache::endFrame(std::uint64_t frames) {
    ++frame_;
    // Below 512 entries nothing is dropped, however old.
    if (entries_.size() < 512) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
