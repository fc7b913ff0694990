#pragma once
// Short sounds synthesised in memory when the game starts, so no sound files ship. Without an
// audio device every play is a no-op.
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <vector>

namespace frontend {

enum class Sound {
    Click,
    Place,
    SimulateOn,
    SimulateOff,
    Burst,
    Zap,
    Success,
    Miss,
    FanHum,
    Count
};

class SoundBank {
  public:
    explicit SoundBank(bool audioOpen);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The player's loudness, 0 (muted: nothing plays at all) to 1, for effects and the hum.
    void setGain(float gain);
    void play(Sound sound);
    // A running fan's hum, looped, at a share of its full volume; 0 stops it.
    void hum(float share);
    // The hum's volume as the mixer plays it now, 0 to 1; 0 when it is not playing.
    float humVolume() const;

  private:
    bool enabled_ = false;
    float gain_ = 1;
    float humShare_ = 0;
    int humChannel_ = -1;
    std::array<std::vector<std::int16_t>, static_cast<std::size_t>(Sound::Count)> samples_;
    std::array<Mix_Chunk*, static_cast<std::size_t>(Sound::Count)> chunks_{};
};

}  // namespace frontend
