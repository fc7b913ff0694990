/*
 * Checks which data folders follow from the two environment values, then how a save in the legacy
 * folder is carried over to the current one. The table test compares paths alone. The fixture
 * works with real files below a temporary root, so the adoption tests differ in which saves exist
 * before adoptDataFolder runs.
 */
#include "engine/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, FollowsXdgDataHomeAndIgnoresARelativeOne) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* current;
        const char* legacy;
    };
    // Null, empty and relative xdg values give the same result: with home "/home/p" the base
    // becomes /home/p/.local/share. The legacy path adds a studio level below the same base.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/voltwork", "/x/data/studio/voltwork"},
        {nullptr, "/home/p", "/home/p/.local/share/voltwork",
         "/home/p/.local/share/studio/voltwork"},
        {"", "/home/p", "/home/p/.local/share/voltwork", "/home/p/.local/share/studio/voltwork"},
        {"relative/data", "/home/p", "/home/p/.local/share/voltwork",
         "/home/p/.local/share/studio/voltwork"},
    };
    for (const Case& c : cases) {
        const engine::DataFolders folders = engine::defaultDataFolders(c.xdg, c.home);
        EXPECT_EQ(folders.current, fs::path(c.current)) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(folders.legacy, fs::path(c.legacy)) << (c.xdg ? c.xdg : "(unset)");
    }
}

class DataFolderAdoption : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                (std::string("voltwork-adopt-") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run would count as an existing folder and change the
        // outcome.
        fs::remove_all(root_);
        // The temporary root is absolute, so it is taken as the base and "/nowhere" stays unused.
        folders_ = engine::defaultDataFolders((root_ / "share").c_str(), "/nowhere");
    }
    void TearDown() override { fs::remove_all(root_); }
    static void writeSave(const fs::path& folder, const char* text) {
        fs::create_directories(folder / "SaveData");
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // adoption starts.
        std::ofstream(folder / "SaveData" / "data.txt") << text;
    }
    static std::string readSave(const fs::path& folder) {
        // A missing file reads as an empty string, which fails the comparison with the expected
        // save.
        std::ifstream in(folder / "SaveData" / "data.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path root_;
    engine::DataFolders folders_;
};

TEST_F(DataFolderAdoption, AnEarlierVersionsSaveMovesToTheNewFolderWhole) {
    writeSave(folders_.legacy, "old save");
    EXPECT_EQ(engine::adoptDataFolder(folders_), folders_.current);
    EXPECT_EQ(readSave(folders_.current), "old save");
    EXPECT_FALSE(fs::exists(folders_.legacy));
}

TEST_F(DataFolderAdoption, AnExistingNewFolderIsNeverReplaced) {
    writeSave(folders_.legacy, "old save");
    writeSave(folders_.current, "new save");
    EXPECT_EQ(engine::adoptDataFolder(folders_), folders_.current);
    EXPECT_EQ(readSave(folders_.current), "new save");
    EXPECT_EQ(readSave(folders_.legacy), "old save");
}

TEST_F(DataFolderAdoption, AFirstStartUsesTheNewFolder) {
    EXPECT_EQ(engine::adoptDataFolder(folders_), folders_.current);
    EXPECT_FALSE(fs::exists(folders_.legacy));
}

}  // namespace
