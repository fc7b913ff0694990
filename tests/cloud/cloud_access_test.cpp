/*
 * Checks how the cloud's base address and its token are settled from an explicit argument, the
 * environment and a token file. The fixture clears both environment variables before and after a
 * test and deletes the token file at the end, so one test's settings do not reach the next.
 * Results are judged by the resolved access values and by a fragment of the error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/cloud/cloud_access.h"

namespace {

class CloudAccessTest : public ::testing::Test {
  protected:
    // The process id keeps two runs of this binary at the same time off each other's token file.
    std::filesystem::path tokenFile =
        std::filesystem::temp_directory_path() / ("voltwork-token-" + std::to_string(::getpid()));
    void SetUp() override {
        ::unsetenv("VOLTWORK_CLOUD_URL");
        ::unsetenv("VOLTWORK_CLOUD_TOKEN");
    }
    void TearDown() override {
        SetUp();
        std::filesystem::remove(tokenFile);
    }
    void writeToken(const std::string& text) { std::ofstream(tokenFile) << text; }
};

TEST_F(CloudAccessTest, TheFlagWinsOverTheEnvironmentAndOnlyPlainWebAddressesAreTaken) {
    ::setenv("VOLTWORK_CLOUD_URL", "https://env.example", 1);
    EXPECT_EQ(game::resolveCloudAccess({}, {}).access.baseUrl, "https://env.example");
    EXPECT_EQ(game::resolveCloudAccess("http://127.0.0.1:8765", {}).access.baseUrl,
              "http://127.0.0.1:8765");
    // These fail for a foreign scheme (twice), a space, a query and a missing scheme. The
    // environment still holds a good address here, so the empty baseUrl also shows that a refused
    // flag does not fall back to it.
    for (const char* refused :
         {"ftp://example", "file:///etc/passwd", "https://a b", "https://x/?auth=1", "example"}) {
        const auto read = game::resolveCloudAccess(std::string(refused), {});
        EXPECT_TRUE(read.access.baseUrl.empty()) << refused;
        EXPECT_FALSE(read.error.empty()) << refused;
    }
}

TEST_F(CloudAccessTest, TheTokenIsTheFirstLineOfItsFileElseTheEnvironment) {
    ::setenv("VOLTWORK_CLOUD_TOKEN", " from-env \n", 1);
    EXPECT_EQ(game::resolveCloudAccess({}, {}).access.token, "from-env");
    writeToken("  from-file \nsecond line\n");
    EXPECT_EQ(game::resolveCloudAccess({}, tokenFile).access.token, "from-file");
    // The environment still holds a token at this point, yet a named file with a blank first line
    // is reported as an error.
    writeToken("\n");
    EXPECT_NE(game::resolveCloudAccess({}, tokenFile).error.find("holds no token"),
              std::string::npos);
    writeToken(std::string(5000, 'x'));
    EXPECT_NE(game::resolveCloudAccess({}, tokenFile).error.find("too long"), std::string::npos);
    std::filesystem::remove(tokenFile);
    const auto missing = game::resolveCloudAccess({}, tokenFile);
    EXPECT_TRUE(missing.access.token.empty());
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}

}  // namespace
