/*
 * Renders the game's sounds as raw 16-bit samples and plays them through SDL_mixer. The
 * constructor synthesises each Sound's Voice at the open device's rate and channel count and wraps
 * the buffer in a chunk that points into it, so the sample vectors must stay unchanged while the
 * chunks exist. If the device cannot be used, enabled_ stays false and nothing plays. Gain scales
 * channel volumes, not samples, and the hum's last share is remembered so that a change of gain
 * can be applied to it.
 */
#include "frontend/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace frontend {
namespace {

struct Voice {
    float startHz, endHz;  // a glide from one pitch to another
    float seconds;
    float volume;
    float noise;  // share of white noise, for bursts
};

Voice voiceOf(Sound sound) {
    switch (sound) {
        case Sound::Click:
            return {1400, 1100, 0.03f, 0.25f, 0};
        case Sound::Place:
            return {520, 780, 0.08f, 0.3f, 0};
        case Sound::SimulateOn:
            return {330, 880, 0.18f, 0.3f, 0};
        case Sound::SimulateOff:
            return {880, 330, 0.15f, 0.25f, 0};
        case Sound::Burst:
            return {180, 60, 0.35f, 0.45f, 0.7f};
        case Sound::Zap:
            return {1800, 200, 0.3f, 0.35f, 0.35f};
        case Sound::Success:
            return {660, 1320, 0.3f, 0.3f, 0};
        case Sound::Miss:  // a soft falling note: not yet, try again
            return {392, 262, 0.28f, 0.18f, 0};
        case Sound::FanHum:  // a whole number of cycles, so the loop has no seam
            return {120, 120, 0.5f, 0.35f, 0.15f};
        case Sound::Count:
            break;
    }
    // Count is no sound; this short tone only gives that path a value.
    return {440, 440, 0.05f, 0.2f, 0};
}

std::vector<std::int16_t> synthesise(const Voice& voice, int frequency, int channels) {
    // Half a second at 44100 Hz makes 22050 frames, so 44100 samples in stereo.
    const int frames = static_cast<int>(voice.seconds * static_cast<float>(frequency));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels));
    double phase = 0;
    std::uint32_t noiseState = 0x9E3779B9u;  // fixed seed: the same sound every run
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const float hz = voice.startHz + (voice.endHz - voice.startHz) * t;
        // Summing the phase frame by frame keeps the wave continuous while the pitch glides.
        phase += 2.0 * 3.14159265358979 * hz / frequency;
        noiseState = noiseState * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to -1 up to just under 1.
        const float noise = static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
        const float tone = static_cast<float>(std::sin(phase));
        // Fading sounds rise over their first fortieth, then fall with the square of the time
        // left: a quarter at the halfway point. A steady pitch shorter than half a second would
        // fade too, so a shortened FanHum would pulse as it loops.
        const float envelope = voice.startHz == voice.endHz && voice.seconds >= 0.5f
                                   ? 1.0f  // a steady loop
                                   : std::min(1.0f, t * 40.0f) * (1.0f - t) * (1.0f - t);
        const float value =
            (tone * (1.0f - voice.noise) + noise * voice.noise) * envelope * voice.volume;
        const auto sample = static_cast<std::int16_t>(value * 32767.0f);
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>(i * channels + c)] = sample;
    }
    return samples;
}

}  // namespace

SoundBank::SoundBank(bool audioOpen) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The samples are native signed 16-bit and are not converted later, so another device format
    // leaves the bank silent.
    if (!audioOpen || Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS)
        return;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] = synthesise(voiceOf(static_cast<Sound>(i)), frequency, channels);
        chunks_[i] =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples_[i].data()),
                              static_cast<Uint32>(samples_[i].size() * sizeof(std::int16_t)));
    }
    enabled_ = true;
}

SoundBank::~SoundBank() {
    // Channels read straight from samples_, which is destroyed after this body, so they stop
    // first.
    if (enabled_) Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
}

void SoundBank::setGain(float gain) {
    gain_ = std::clamp(gain, 0.0f, 1.0f);
    if (!enabled_) return;
    // Effects already playing follow at once; a muted game stops them.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (channel == humChannel_) continue;
        if (gain_ <= 0) {
            Mix_HaltChannel(channel);
        } else {
            Mix_Volume(channel, static_cast<int>(gain_ * MIX_MAX_VOLUME));
        }
    }
    // Applies the new gain to the remembered share: this restarts the hum after a mute and stops
    // it at zero.
    hum(humShare_);
}

void SoundBank::hum(float fanShare) {
    humShare_ = fanShare;
    Mix_Chunk* chunk = enabled_ ? chunks_[static_cast<std::size_t>(Sound::FanHum)] : nullptr;
    if (!chunk) return;
    const float share = fanShare * gain_;
    if (share <= 0) {
        if (humChannel_ >= 0) Mix_HaltChannel(humChannel_);
        humChannel_ = -1;
        return;
    }
    // With no channel free this stays -1, and the next call tries again.
    if (humChannel_ < 0) humChannel_ = Mix_PlayChannel(-1, chunk, -1);
    if (humChannel_ >= 0)
        Mix_Volume(humChannel_, static_cast<int>(std::min(1.0f, share) * MIX_MAX_VOLUME));
}

float SoundBank::humVolume() const {
    if (humChannel_ < 0 || !Mix_Playing(humChannel_)) return 0;
    return static_cast<float>(Mix_Volume(humChannel_, -1)) / MIX_MAX_VOLUME;
}

void SoundBank::play(Sound sound) {
    Mix_Chunk* chunk = enabled_ ? chunks_[static_cast<std::size_t>(sound)] : nullptr;
    if (!chunk || gain_ <= 0) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // A channel keeps the volume it last had, perhaps the hum's, so each play sets its own.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(gain_ * MIX_MAX_VOLUME));
}

}  // namespace frontend
