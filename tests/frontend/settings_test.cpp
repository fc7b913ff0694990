// The settings dialog through the real window loop: each change applied at once, kept in its
// own file and there again after a restart.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>
#include <fstream>

#include "app_driver.h"
#include "game/settings/settings.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::StartOn;

class SettingsDialog : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(d.ok()); }
    void press(const std::string& control) {
        ASSERT_TRUE(d.click(control)) << control << " is not on screen";
        d.seconds(0.8);
    }
    const game::Settings& settings() { return d.session().settingsScreen.settings(); }
    bool fullscreen() {
        return (SDL_GetWindowFlags(d.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    game::SaveDAO& record() { return d.session().saves.load(); }

    AppDriver d{{1280, 720}, InputMode::Mouse, StartOn::Home};
};

TEST_F(SettingsDialog, EachChangeAppliesAtOnceAndIsThereAfterARestart) {
    press("home.settings");
    press("settings.sound");
    press("settings.volume.down");
    press("settings.volume.down");
    press("settings.fullscreen");
    EXPECT_FALSE(settings().soundOn);
    EXPECT_EQ(settings().volume, 80);
    EXPECT_TRUE(fullscreen());
    press("settings.close");

    d.restart();
    EXPECT_FALSE(settings().soundOn);
    EXPECT_EQ(settings().volume, 80);
    EXPECT_TRUE(settings().fullscreen);
    // F11 leaves full screen from anywhere, and that is kept too.
    d.key(SDLK_F11);
    EXPECT_FALSE(fullscreen());
    d.restart();
    EXPECT_FALSE(settings().fullscreen);
    // Turning the volume up is asking to hear it.
    press("home.settings");
    press("settings.volume.down");
    press("settings.volume.up");
    EXPECT_TRUE(settings().soundOn);
    EXPECT_EQ(settings().volume, 80);
}

TEST_F(SettingsDialog, TheWindowOpensWhereItWasLeft) {
    SDL_SetWindowSize(d.window(), 900, 600);
    d.app().rememberWindowPlace();
    d.restart();
    SDL_SetWindowSize(d.window(), 1280, 720);
    d.app().restoreWindowPlace();
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window(), &w, &h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 600);
}

// The window system's word that the window was maximized or restored; SDL's own flags follow
// the same events, which a test cannot send through SDL.
void windowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&event);
}

TEST_F(SettingsDialog, AMaximizedWindowComesBackMaximizedOverItsPlainSize) {
    SDL_SetWindowSize(d.window(), 900, 600);
    d.frames();
    // As window managers do, the resize to the screen's work area may come before the word.
    SDL_SetWindowSize(d.window(), 1024, 740);
    windowEvent(d.window(), SDL_WINDOWEVENT_MAXIMIZED);
    d.frames();
    d.app().rememberWindowPlace();
    ASSERT_TRUE(settings().window);
    EXPECT_TRUE(settings().window->maximized);
    EXPECT_EQ(settings().window->width, 900);
    EXPECT_EQ(settings().window->height, 600);

    d.restart();
    SDL_SetWindowSize(d.window(), 1280, 720);
    d.app().restoreWindowPlace();
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window(), &w, &h);
    EXPECT_EQ(w, 900);  // what the window is restored to, under the maximize
    EXPECT_EQ(h, 600);
    d.app().rememberWindowPlace();
    EXPECT_TRUE(settings().window->maximized);

    // Restored and resized, it is a plain window again.
    windowEvent(d.window(), SDL_WINDOWEVENT_RESTORED);
    d.frames();
    SDL_SetWindowSize(d.window(), 800, 500);
    d.frames();
    d.app().rememberWindowPlace();
    EXPECT_FALSE(settings().window->maximized);
    EXPECT_EQ(settings().window->width, 800);
}

TEST_F(SettingsDialog, ADamagedSettingsFileGivesTheDefaultsWithANotice) {
    d.restart(StartOn::Home,
              [&] { std::ofstream(d.dataDir() / game::Settings::fileName) << "{\"volume\": "; });
    EXPECT_EQ(settings(), game::Settings{});
    const auto& shown = d.session().messagesShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Your settings could not be read, so the game uses its defaults.");
    // The save record is another file: progress is untouched.
    EXPECT_FALSE(record().levels.empty());
}

TEST_F(SettingsDialog, ResetProgressAsksFirstAndKeepsTheCircuits) {
    ASSERT_GT(record().levels.size(), 2u);
    record().levels[1].locked = false;
    record().levels[2].locked = false;
    record().savedCircuits.emplace_back("lamp", "");
    ASSERT_TRUE(d.session().saves.save(record()));
    press("home.settings");
    press("settings.resetProgress");
    press("confirm.no");
    EXPECT_FALSE(record().levels[2].locked);

    press("settings.resetProgress");
    press("confirm.yes");
    EXPECT_EQ(d.session().messagesShown().back(),
              "Progress reset: the challenges start again at level 1.");
    d.restart();
    EXPECT_FALSE(record().levels[0].locked);
    for (std::size_t i = 1; i < record().levels.size(); ++i)
        EXPECT_TRUE(record().levels[i].locked) << "level " << i + 1;
    ASSERT_EQ(record().savedCircuits.size(), 1u);
    EXPECT_EQ(record().savedCircuits[0].fileName, "lamp");
}

}  // namespace
}  // namespace frontend
