/*
 * Writes settings files into a directory made for each test and checks what readSettings makes of
 * them. A read hands back settings together with a problem text, which is empty when there is
 * nothing to report. A good file has to come back equal, an absent one gives the defaults
 * silently, and a damaged one gives a default for each bad value and names it.
 */
#include "game/settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

namespace fs = std::filesystem;

// The reader takes its language check from the caller; with this one "xx" is refused.
bool spanishOrEnglish(const std::string& code) {
    return code == "en" || code == "es";
}

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("voltwork-settings-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / Settings::fileName; }
    // Opening the stream truncates the file, so no case sees the text of the one before. The
    // temporary stream closes at the end of the statement, before anything reads.
    void write(const std::string& text) const { std::ofstream(file()) << text; }
    SettingsRead read() const { return readSettings(file(), spanishOrEnglish); }

    fs::path dir_;
};

TEST_F(SettingsFile, ReadsBackWhatWasWritten) {
    Settings settings;
    settings.soundOn = false;
    settings.volume = 30;
    settings.fullscreen = true;
    settings.language = "es";
    // A negative x is a valid place, as on a monitor left of the main one.
    settings.window = WindowPlace{-20, 40, 900, 600, true};
    // The result is false when the write succeeded.
    ASSERT_FALSE(writeSettings(file(), settings));
    const SettingsRead again = read();
    EXPECT_EQ(again.problem, "");
    EXPECT_EQ(again.settings, settings);
}

TEST_F(SettingsFile, AFirstStartHasTheDefaultsAndNothingToSay) {
    const SettingsRead first = read();
    EXPECT_EQ(first.problem, "");
    EXPECT_EQ(first.settings, Settings{});
    EXPECT_EQ(first.settings.soundGain(), 1.0f);
}

// Whatever is damaged falls back to its default and is named; what could be read is kept.
TEST_F(SettingsFile, ADamagedFileFallsBackToTheDefaultsAndSaysWhy) {
    struct Case {
        const char* text;
        const char* problem;
        bool soundOn;  // as read: the one good value some cases carry
    };
    const Case cases[] = {
        {"{\"soundOn\": false,", "it is not a JSON object", true},
        {"[false]", "it is not a JSON object", true},
        {"", "it is not a JSON object", true},
        {"{\"soundOn\": false, \"volume\": 500}", "'volume' holds no usable value", false},
        {"{\"soundOn\": false, \"volume\": \"loud\"}", "'volume' holds no usable value", false},
        {"{\"soundOn\": \"yes\"}", "'soundOn' holds no usable value", true},
        {"{\"soundOn\": false, \"language\": \"xx\"}", "'language' holds no usable value", false},
        {"{\"soundOn\": false, \"window\": {\"x\": 1, \"y\": 2, \"width\": -5, \"height\": 9}}",
         "'window' holds no usable value", false},
        {"{\"window\": [1, 2]}", "'window' holds no usable value", true},
        {"{\"window\": {\"x\": 1, \"y\": 2, \"width\": 5, \"height\": 9, \"maximized\": 1}}",
         "'window' holds no usable value", true},
    };
    for (const Case& c : cases) {
        write(c.text);
        const SettingsRead got = read();
        EXPECT_EQ(got.problem, c.problem) << c.text;
        EXPECT_EQ(got.settings.soundOn, c.soundOn) << c.text;
        // A volume of 500 falls back to the default and is not clamped to the nearest allowed
        // value.
        EXPECT_EQ(got.settings.volume, Settings{}.volume) << c.text;
        EXPECT_FALSE(got.settings.window) << c.text;
    }
}

TEST_F(SettingsFile, AFileThatIsNotAFileIsRefusedNotFollowed) {
    // A directory stands where the file should be, which must be reported and not pass for a first
    // start.
    fs::create_directories(file());
    const SettingsRead got = read();
    EXPECT_NE(got.problem, "");
    EXPECT_EQ(got.settings, Settings{});
}

}  // namespace
}  // namespace game
