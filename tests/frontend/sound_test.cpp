#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_driver.h"
#include "frontend/sound_bank.h"
#include "game/behaviours/fan.h"
#include "game/commands/circuit_string.h"
#include "game/commands/command.h"
#include "headless.h"

namespace frontend {
namespace {

// SDL's disk audio driver writes what the mixer plays to a file, so the sound can be heard
// by a test.
TEST(Sound, SynthesisedSoundsReachTheAudioDevice) {
    // One file per process: test runs in other checkouts may play at the same time.
    const auto file = std::filesystem::temp_directory_path() /
                      ("voltwork-frontend-audio-" + std::to_string(getpid()) + ".raw");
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

// Each battery joined straight to a fan of its own, side by side.
class FanHum : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(d.ok()); }

    void loadFansOn(const std::vector<game::ElementType>& batteries) {
        std::vector<game::Command> commands;
        for (std::size_t i = 0; i < batteries.size(); ++i) {
            const int x = 6 * static_cast<int>(i);
            commands.emplace_back(std::in_place_type<game::AddElement>,
                                  game::AddElement{d.block(x, 0), batteries[i]});
            commands.emplace_back(std::in_place_type<game::AddElement>,
                                  game::AddElement{d.block(x, 3), game::ElementType::FAN_9V});
            commands.emplace_back(std::in_place_type<game::Draw>,
                                  game::Draw{d.block(x + 1, 0), d.block(x - 1, 3)});
            commands.emplace_back(std::in_place_type<game::Draw>,
                                  game::Draw{d.block(x + 1, 3), d.block(x - 1, 0)});
        }
        d.app().loadCircuit(game::writeCircuitString(commands));
        d.seconds(1.0);
        ASSERT_EQ(fans().size(), batteries.size());
    }
    std::vector<const game::Fan*> fans() {
        std::vector<const game::Fan*> found;
        for (game::ElementHandle h : d.session().controller.elementsParent().elements)
            if (const game::Fan* fan = d.session().behaviours.fan(h)) found.push_back(fan);
        return found;
    }
    // A fan's speed as a share of its full speed.
    static float speedShare(const game::Fan& fan) {
        return std::abs(fan.angularVelocity()) / (fan.degreesPerSecond * 6.2831853f);
    }
    void simulateFor(double seconds) {
        d.session().toolbox.simulateToggleObject.click();
        d.seconds(seconds);
    }
    float hum() { return d.app().sounds().humVolume(); }

    testing::AppDriver d;
};

// The mixer's volume steps are 1/128.
constexpr float kVolumeStep = 1.0f / 128;

TEST_F(FanHum, FollowsTheFastestFanAndStopsWithTheSimulation) {
    loadFansOn({game::ElementType::BATTERY_AA, game::ElementType::BATTERY_9V});
    EXPECT_EQ(hum(), 0.0f);
    simulateFor(3.0);
    const float slow = speedShare(*fans()[0]), fast = speedShare(*fans()[1]);
    ASSERT_GT(slow, 0.0f);
    ASSERT_GT(fast, slow * 2);
    // The volume is held in whole mixer steps, so it may sit up to one step, about 0.008, from the
    // exact share. Two fans do not add up: the faster one alone sets it.
    EXPECT_NEAR(hum(), fast, kVolumeStep);

    d.session().toolbox.simulateToggleObject.click();
    d.frames();
    EXPECT_EQ(hum(), 0.0f);
}

TEST_F(FanHum, ASlowerFanHumsMoreQuietly) {
    loadFansOn({game::ElementType::BATTERY_AA});
    simulateFor(3.0);
    const float share = speedShare(*fans()[0]);
    ASSERT_GT(share, 0.0f);
    EXPECT_NEAR(hum(), share, kVolumeStep);
    EXPECT_LT(hum(), 0.5f);
}

// The player's volume scales the hum; a muted game plays nothing at all, effects neither.
TEST_F(FanHum, FollowsThePlayersVolumeAndAMutedGamePlaysNothing) {
    loadFansOn({game::ElementType::BATTERY_9V});
    game::SettingsScreen& settings = d.session().settingsScreen;
    settings.changeVolume(-5);  // down to 50 %
    simulateFor(3.0);
    const float share = speedShare(*fans()[0]);
    ASSERT_GT(share, 0.0f);
    EXPECT_NEAR(hum(), share * 0.5f, kVolumeStep);

    settings.toggleSound();
    d.frames();
    EXPECT_EQ(hum(), 0.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Switching the simulation off and on again plays its sounds, unless muted.
    simulateFor(0.2);
    simulateFor(3.0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(hum(), 0.0f);

    settings.toggleSound();
    d.frames();
    EXPECT_NEAR(hum(), share * 0.5f, kVolumeStep);
}

TEST_F(FanHum, ABlownFanIsSilent) {
    loadFansOn({game::ElementType::BATTERY_12V});
    simulateFor(3.0);
    // Asserted first, because a fan that never started would be silent too.
    ASSERT_TRUE(fans()[0]->blown());
    EXPECT_EQ(hum(), 0.0f);
}

}  // namespace
}  // namespace frontend
