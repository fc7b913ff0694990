/*
 * Checks the Base64 encoder and its strict decoder against known pairs, against each other on
 * random bytes, and on malformed text. The decoder returns an optional, so refused text stays
 * distinct from text that decodes to an empty string.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/save/base64.h"

namespace {

TEST(Base64, StandardVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"\xff\xfe?>", "//4/Pg=="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(game::base64Encode(plain), encoded);
        EXPECT_EQ(game::base64Decode(encoded), std::string(plain));
    }
}

TEST(Base64, EveryByteSurvivesTheRoundTrip) {
    std::mt19937 random(7);
    // Lengths from 0 to 69 reach each remainder modulo 3, so endings with no, one and two padding
    // signs are all tried. The fixed seed makes a failure repeatable.
    for (std::size_t length = 0; length < 70; ++length) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        EXPECT_EQ(game::base64Decode(game::base64Encode(bytes)), bytes);
    }
}

// "Zh==" and "Zm9=" are refused because the bits left over after the last byte are not zero: "h"
// is 33, where "g", 32, would leave them clear. Accepting both would give one byte string two
// encodings.
TEST(Base64, RefusesWhatIsNotCanonicalBase64) {
    for (const char* bad :
         {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zh==", "Zm9=", "Zm 9v", "=Zm9"}) {
        EXPECT_FALSE(game::base64Decode(bad)) << bad;
    }
    // A line ending after the text is tolerated, although a space inside it is not.
    EXPECT_EQ(game::base64Decode("Zm9v\r\n"), std::string("foo"));
}

}  // namespace
