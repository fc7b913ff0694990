#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "frontend/sound_bank.h"
#include "headless.h"

namespace frontend {
namespace {

// SDL's disk audio driver writes what the mixer plays to a file, so the sound can be heard
// by a test.
TEST(Sound, SynthesisedSoundsReachTheAudioDevice) {
    const auto file = std::filesystem::temp_directory_path() / "voltwork-frontend-audio.raw";
    std::filesystem::remove(file);
    auto sdl = testing::openHeadless({64, 64});
    ASSERT_TRUE(sdl);
    // Reopen only the audio on the disk driver; the window stays as it is.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024), 0)
        << Mix_GetError();
    {
        SoundBank sounds(true);
        sounds.play(Sound::SimulateOn);
        SDL_Delay(400);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    int loud = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(
            (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i]));
        loud += sample > 2000 || sample < -2000;
    }
    EXPECT_GT(loud, 1000);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace frontend
