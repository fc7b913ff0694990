/*
 * Checks how command-line words turn into a LaunchOptions or a LaunchError, and how those options
 * join an environment profile to make a game::MainConfig. The parser answers with a variant, so a
 * test asks which alternative it holds before it reads the fields. Words that script the interface
 * gather in one ordered list of steps, which is compared whole. The profile test goes further: it
 * passes the parsed options through startupConfig and resolve(), reads the switches, and then
 * resets the log settings, which are static and would carry over.
 */
#include "frontend/launch_options.h"

#include <gtest/gtest.h>

#include "engine/app_log.h"

namespace frontend {
namespace {

TEST(LaunchOptions, ReadsEveryFlag) {
    // The list starts at the first flag; no program name stands in front of it.
    auto parsed =
        parseLaunchOptions({"--load", "c.txt", "--simulate", "--seconds", "2.5", "--screenshot",
                            "out/s.png", "--size", "800x600", "--data-dir", "/tmp/d"});
    // std::get throws when the variant holds the other alternative, so this has to end the test
    // before the next line.
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed));
    const auto& o = std::get<LaunchOptions>(parsed);
    EXPECT_EQ(o.loadFile, std::filesystem::path("c.txt"));
    EXPECT_TRUE(o.simulate);
    // 2.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, std::filesystem::path("out/s.png"));
    EXPECT_EQ(o.size, (WindowSize{800, 600}));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
}

TEST(LaunchOptions, ScriptStepsKeepTheirOrderAndAnEmptyTypeClears) {
    auto parsed = parseLaunchOptions({"--press", "home.newCircuit", "--type", "", "--press",
                                      "dialog.confirm", "--ui-dump", "u.json"});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed));
    const auto& o = std::get<LaunchOptions>(parsed);
    // Entries with two values leave both cells at their defaults; a press or a typed text names no
    // cell.
    const std::vector<ScriptStep> expected = {{ScriptStep::Kind::Press, "home.newCircuit"},
                                              {ScriptStep::Kind::Type, ""},
                                              {ScriptStep::Kind::Press, "dialog.confirm"}};
    EXPECT_EQ(o.steps, expected);
    EXPECT_EQ(o.uiDump, std::filesystem::path("u.json"));
}

// Board steps take their place among the presses; the cells are the board's columns and rows.
TEST(LaunchOptions, BoardStepsNameCellsAndInterleaveWithPresses) {
    auto parsed =
        parseLaunchOptions({"--press", "tool.lineDraw", "--press", "board.drag:13,186:13,189",
                            "--press", "board.tap:0,199", "--press", "simulate"});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed));
    // The drag text splits at the colon into a start of 13,186 and an end of 13,189. A tap has one
    // cell, 0,199, which fills both ends. Both kinds keep their full text as well.
    const std::vector<ScriptStep> expected = {
        {ScriptStep::Kind::Press, "tool.lineDraw"},
        {ScriptStep::Kind::BoardDrag, "board.drag:13,186:13,189", {13, 186}, {13, 189}},
        {ScriptStep::Kind::BoardTap, "board.tap:0,199", {0, 199}, {0, 199}},
        {ScriptStep::Kind::Press, "simulate"}};
    EXPECT_EQ(std::get<LaunchOptions>(parsed).steps, expected);
}

// The profile picks the switches; the flag wins over the environment, and --touch over both.
TEST(LaunchOptions, ProfilesResolveToTheirSwitches) {
    // One row: the arguments, the environment's profile (null when it is not set) and the four
    // switches expected.
    struct Case {
        std::vector<std::string> args;
        const char* env;
        // logs says whether logging is on, the reverse of disableLogs, so its check below negates
        // it.
        bool raw, editor, touch, logs;
    };
    const Case cases[] = {
        {{}, nullptr, false, false, false, true},  // the desktop game's own settings
        {{"--profile", "phone-release"}, nullptr, false, false, true, false},
        {{"--profile", "phone-logs"}, nullptr, false, false, true, true},
        {{"--profile", "dev"}, nullptr, true, true, false, true},
        {{}, "dev", true, true, false, true},
        {{"--profile", "phone-logs"}, "dev", false, false, true, true},
        {{"--profile", "dev", "--touch"}, nullptr, true, true, true, true},
        {{"--touch"}, "", false, false, true, true},
    };
    for (const Case& c : cases) {
        // A failure is labelled by the row's last argument, or by the environment value when there
        // are no arguments. A null pointer becomes "none", as a std::string must not be built from
        // null.
        SCOPED_TRACE(c.args.empty() ? std::string(c.env ? c.env : "none")
                                    : c.args[c.args.size() - 1]);
        const auto options = std::get<LaunchOptions>(parseLaunchOptions(c.args));
        auto configured = startupConfig(options, c.env);
        ASSERT_TRUE(std::holds_alternative<game::MainConfig>(configured));
        game::MainConfig config = std::get<game::MainConfig>(configured);
        // The switches are read after resolve(), since what a profile sets may still have to be
        // worked out into them.
        config.resolve();
        EXPECT_EQ(config.readWriteFromRawdataFile, c.raw);
        EXPECT_EQ(config.enableLevelEditorMode, c.editor);
        EXPECT_EQ(config.enableMobileMode, c.touch);
        EXPECT_EQ(config.disableLogs, !c.logs);
        EXPECT_EQ(engine::AppLog::frameNoise(), c.editor) << "per-frame lines only in dev";
        // The log switch is static and outlives the row, so logging is turned on again before the
        // next one.
        engine::AppLog::setEnabled(true);
    }
    // The per-frame switch is static too; it is left off for tests that run later in the same
    // process.
    engine::AppLog::setFrameNoise(false);
    // The environment's profile is checked like the flag's: "phone" is refused here and after
    // --profile in the list of bad input below.
    EXPECT_TRUE(std::holds_alternative<LaunchError>(startupConfig({}, "phone")));
}

TEST(LaunchOptions, NoFlagsMeansAnInteractiveDefaultWindow) {
    const auto parsed = parseLaunchOptions({});
    const auto& o = std::get<LaunchOptions>(parsed);
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.simulate);
    EXPECT_EQ(o.size, (WindowSize{1280, 720}));
}

TEST(LaunchOptions, RefusesBadInputWithAMessage) {
    // Each row is one whole command line. Several come close to valid input: "nan" is a word that
    // number parsers accept, "0x600" has two numbers but no width, and "3,4,5" starts with a good
    // cell and has a rest left over.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},
        {"--seconds", "soon"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--size", "800"},
        {"--size", "0x600"},
        {"--size", "800x600x"},
        {"--size", "99999x10"},
        {"--load", ""},
        {"--frobnicate"},
        {"--profile", "phone"},
        {"--press"},
        {"--press", "board.tap:3"},
        {"--press", "board.tap:3,4,5"},
        {"--press", "board.tap:-1,4"},
        {"--press", "board.tap:x,4"},
        {"--press", "board.drag:1,2"},
        {"--press", "board.drag:1,2:3"},
        {"--press", "board.drag:1,2:3,4:5,6"},
        {"--press", "board.pinch:1,2"},
    };
    for (const auto& args : bad) {
        auto parsed = parseLaunchOptions(args);
        // Rows with a lone flag have no second word, so the size is checked before args[1] is
        // read.
        ASSERT_TRUE(std::holds_alternative<LaunchError>(parsed))
            << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(std::get<LaunchError>(parsed).message.empty());
    }
}

}  // namespace
}  // namespace frontend
