/*
 * Exercises creating, opening, saving and deleting named circuits against a save folder on disk.
 * The manager asks a callback for the board's text, and a save puts that text under the current
 * name. The tests change the board, act on the manager, then compare the stored list, in which
 * order counts, since saving moves a circuit to the end.
 */
#include <sys/stat.h>

#include "game/common/text_limits.h"
#include "game/save/circuit_save_load_manager.h"
#include "save_fixture.h"

namespace {

struct SavedCircuits : SaveFolder {
    std::string board;
    // The callback reads board at the moment it is called, so a test changes what would be saved
    // just by assigning to it.
    game::CircuitSaveLoadManager circuits{saves(), notifications, [this] { return board; }};

    // Goes through restart so that the check sees what reached the disk, not the record held in
    // memory.
    std::vector<game::CircuitEntry> stored() { return restart().savedCircuits; }
};

TEST_F(SavedCircuits, ANewCircuitIsStoredAtOnceWithAnEmptyBoard) {
    EXPECT_TRUE(circuits.hasUnsavedChanges());  // nothing created or opened yet
    ASSERT_TRUE(circuits.saveNewCircuit("alpha"));
    EXPECT_EQ(stored(), (std::vector<game::CircuitEntry>{{"alpha", ""}}));
    EXPECT_EQ(circuits.loadSavedCircuitNames(), std::vector<std::string>{"alpha"});
    EXPECT_FALSE(circuits.hasUnsavedChanges());
    board = "Wire#{}";
    // Unsaved means that the board differs from the text stored under the current name; here
    // "Wire#{}" against "".
    EXPECT_TRUE(circuits.hasUnsavedChanges());
}

TEST_F(SavedCircuits, NamesThatLookLikePathsStayInsideTheRecord) {
    for (const std::string name : {"../outside", "/tmp/abs", "a/b", "con:", ""})
        ASSERT_TRUE(circuits.saveNewCircuit(name));
    circuits.saveCurrentCircuit();
    EXPECT_EQ(circuits.loadSavedCircuitNames(),
              (std::vector<std::string>{"../outside", "/tmp/abs", "a/b", "con:", ""}));
    std::vector<std::string> files;
    // The order of a directory walk is unspecified in general, but here there is one folder
    // holding one file, so the list is fixed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        files.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    EXPECT_EQ(files, (std::vector<std::string>{"SaveData", "SaveData/data.txt"}));
}

TEST_F(SavedCircuits, SavingMovesTheCircuitToTheEndAndKeepsOneEntry) {
    engine::Callback<> saveButton;
    circuits.start(saveButton);
    ASSERT_TRUE(circuits.saveNewCircuit("a"));
    ASSERT_TRUE(circuits.saveNewCircuit("b"));
    circuits.getAndSetSavedCircuit("a");
    board = "X";
    // Saves once through the button and once directly: two messages are reported, but the list
    // still holds a single "a".
    saveButton.raise();
    circuits.saveCurrentCircuit();
    EXPECT_EQ(stored(), (std::vector<game::CircuitEntry>{{"b", ""}, {"a", "X"}}));
    EXPECT_EQ(told, (std::vector<std::string>{"\u201ca\u201d saved", "\u201ca\u201d saved"}));
    EXPECT_EQ(screen.text(), "\u201ca\u201d saved");
    // One SHORT display time clears the screen, because the repeated message was not queued behind
    // the first.
    scene.advanceSeconds(2.05);
    EXPECT_FALSE(screen.active());
    EXPECT_FALSE(circuits.hasUnsavedChanges());
}

TEST_F(SavedCircuits, RepeatedNamesAreOpenedSavedAndDeletedByTheFirst) {
    game::SaveDAO& record = saves().load();
    record.savedCircuits = {{"dup", "first"}, {"x", ""}, {"dup", "second"}};
    ASSERT_TRUE(saves().save(record));

    EXPECT_EQ(circuits.getAndSetSavedCircuit("dup")->commandKVs, "first");
    board = "first";
    // The board equals the first "dup", which is the one that was opened, so nothing counts as
    // unsaved.
    EXPECT_FALSE(circuits.hasUnsavedChanges());
    ASSERT_TRUE(circuits.deleteCircuit("dup"));
    EXPECT_EQ(stored(), (std::vector<game::CircuitEntry>{{"x", ""}, {"dup", "second"}}));
    // Deleting leaves the current name alone. The next save therefore finds the remaining "dup"
    // and replaces "second" with "new".
    EXPECT_EQ(circuits.currentCircuitName(), "dup");
    board = "new";
    circuits.saveCurrentCircuit();
    EXPECT_EQ(stored(), (std::vector<game::CircuitEntry>{{"x", ""}, {"dup", "new"}}));
}

// Saving acts on the first circuit of a name, so a second circuit created under a name in use
// would overwrite the older one's board at its first save.
TEST_F(SavedCircuits, ANewCircuitNeverTakesTheNameOfAStoredOne) {
    ASSERT_TRUE(circuits.saveNewCircuit("mine"));
    board = "A";
    circuits.saveCurrentCircuit();
    ASSERT_TRUE(circuits.saveNewCircuit("mine"));
    EXPECT_EQ(circuits.currentCircuitName(), "mine (2)");
    board = "B";
    circuits.saveCurrentCircuit();
    ASSERT_TRUE(circuits.saveNewCircuit("mine"));
    EXPECT_EQ(circuits.currentCircuitName(), "mine (3)");
    EXPECT_EQ(stored(), (std::vector<game::CircuitEntry>{
                            {"mine", "A"}, {"mine (2)", "B"}, {"mine (3)", ""}}));
}

TEST_F(SavedCircuits, ANumberedNameStaysWithinTheLongestNameAndReadsBack) {
    // "x", 59 two-byte "é" and "x": the cut for " (2)" falls inside an "é" and must not split it.
    std::string longest = "x";
    // 1 + 59 * 2 + 1 makes 120 bytes. The suffix " (2)" takes 4 and leaves 116, which is "x", 57
    // whole "é" and half of another; dropping that half gives a name of 119 bytes.
    for (int i = 0; i < 59; ++i) longest += "\xc3\xa9";
    longest += "x";
    ASSERT_EQ(longest.size(), game::kMaxCircuitNameBytes);
    ASSERT_TRUE(circuits.saveNewCircuit(longest));
    ASSERT_TRUE(circuits.saveNewCircuit(longest));
    const std::string numbered = *circuits.currentCircuitName();
    EXPECT_LE(numbered.size(), game::kMaxCircuitNameBytes);
    EXPECT_TRUE(numbered.ends_with("\xc3\xa9 (2)")) << numbered;
    EXPECT_EQ(stored(), (std::vector<game::CircuitEntry>{{longest, ""}, {numbered, ""}}));
}

TEST_F(SavedCircuits, OpeningAMissingNameStillMakesItCurrent) {
    ASSERT_TRUE(circuits.saveNewCircuit("a"));
    // The result is empty, yet the name becomes current and counts as unsaved, since no stored
    // board stands behind it.
    EXPECT_FALSE(circuits.getAndSetSavedCircuit("gone"));
    EXPECT_EQ(circuits.currentCircuitName(), "gone");
    EXPECT_TRUE(circuits.hasUnsavedChanges());
}

TEST_F(SavedCircuits, DeletingAnUnknownNameRewritesTheFileUnchanged) {
    ASSERT_TRUE(circuits.saveNewCircuit("a"));
    // The contents alone could not show that a write took place, so the inode numbers before and
    // after are compared as well.
    struct stat before {};
    ::stat((folder / "data.txt").c_str(), &before);
    const std::string bytes = readFile(folder / "data.txt");
    ASSERT_TRUE(circuits.deleteCircuit("nope"));
    struct stat after {};
    ::stat((folder / "data.txt").c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino);  // replaced by a new file
    EXPECT_EQ(readFile(folder / "data.txt"), bytes);
}

TEST_F(SavedCircuits, ProposedNamesCarryTheUtcTimeToTheSecond) {
    circuits.now = [] {
        return std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours{9} +
               std::chrono::minutes{5} + std::chrono::seconds{7} + std::chrono::milliseconds{900};
    };
    // The 900 milliseconds are cut off, not rounded up to second 08.
    EXPECT_EQ(circuits.getNewCircuitName(), "circuit_20240301090507");
    circuits.defaultCircuitNamePrefix = "board";
    EXPECT_EQ(circuits.getNewCircuitName(), "board_20240301090507");
}

TEST_F(SavedCircuits, ASaveButtonPressWithNothingOpenStoresTheBoardUnderANewName) {
    circuits.now = [] { return std::chrono::sys_days{std::chrono::year{2025} / 1 / 2}; };
    board = "B";
    circuits.saveCurrentCircuit();
    // With no current name, the save makes one from the clock; midnight gives the six zeros.
    EXPECT_EQ(stored(), (std::vector<game::CircuitEntry>{{"circuit_20250102000000", "B"}}));
}

TEST_F(SavedCircuits, DebugModeOpensItsFixedName) {
    engine::Callback<> saveButton;
    circuits.debugMode = true;
    circuits.debugCircuitName = "debug";
    circuits.start(saveButton);
    // The name becomes current at start, although no circuit is stored under it.
    EXPECT_EQ(circuits.currentCircuitName(), "debug");
}

TEST_F(SavedCircuits, AFailedSaveIsNeverReportedAsSaved) {
    ASSERT_TRUE(circuits.saveNewCircuit("a"));
    std::filesystem::remove(folder / "data.txt");
    // Puts a directory where the record file belongs. A file cannot be renamed over a directory,
    // so the next save has to fail.
    writeFile(folder / "data.txt" / "x", "x");
    board = "X";
    circuits.saveCurrentCircuit();
    ASSERT_EQ(told.size(), 1u);
    // Searching backwards from position 0 matches only at the start, so this is a prefix test that
    // leaves the detailed reason open.
    EXPECT_EQ(told[0].rfind("Could not save: ", 0), 0u);
    EXPECT_EQ(screen.text(), told[0]);
}

}  // namespace
