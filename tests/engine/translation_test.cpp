#include "engine/translation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The Spanish catalogue as the build makes it from po/es.po.
std::string spanishMo() {
    std::ifstream in(cataloguePath(VOLTWORK_STAGED_LOCALE, "es"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Spanish : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto catalogue = Catalogue::parseMo(spanishMo(), error);
        ASSERT_TRUE(catalogue) << error;
        useLanguage("es", std::move(catalogue));
    }
    void TearDown() override {
        useLanguage("en", std::nullopt);
        takeUntranslated();
    }
};

TEST_F(Spanish, TextsNamesAndNumbersComeOutAsASpanishReaderExpects) {
    struct Case {
        const char* english;
        const char* spanish;
    };
    const Case cases[] = {
        {"Settings", "Ajustes"},
        // A name in the middle of a sentence is carried over as it is, dots and all.
        {"Circuit lamp 2.5 deleted successfully.", "Circuito lamp 2.5 borrado."},
        // Numbers take the decimal comma, inside a sentence and on their own with a unit.
        {"Voltage : 7.05V", "Voltaje : 7,05V"},
        {"1.8-2.2V", "1,8-2,2V"},
        {"4.7kΩ", "4,7kΩ"},
        // The most particular entry wins, and what it captures is translated in turn.
        {"\u2605 Stars: solve it, at the first start, 3 parts or fewer.",
         "\u2605 Estrellas: resu\u00e9lvelo, a la primera, 3 piezas o menos."},
        {"\u2605 Solved", "\u2605 Resuelto"},
        {"12", "12"},
        {"L1: 3.26 mA, needs 5.5\u20138.5 mA", "L1: 3,26 mA, necesita de 5,5 a 8,5 mA"},
        {"Voltage: over 1,000 V", "Voltaje: m\u00e1s de 1.000 V"},
        // A number the player must type keeps the point the field reads.
        {"The lowest current must be a number, such as 2.5",
         "La corriente m\u00e1s baja tiene que ser un n\u00famero escrito con punto, como 2.5"},
        // A text the catalogue does not hold stays English, even where a wide entry such as
        // "{}: {}" matches it.
        {"A sentence nobody translated", "A sentence nobody translated"},
        {"New words: not in the catalogue", "New words: not in the catalogue"},
    };
    for (const Case& c : cases) EXPECT_EQ(translate(c.english), c.spanish) << c.english;
    EXPECT_EQ(decimalText(2.25, 2), "2,25");
    // What the translator still has to do; a name carried over counts too.
    EXPECT_EQ(takeUntranslated(),
              (std::vector<std::string>{"lamp 2.5", "A sentence nobody translated", "New words",
                                        "not in the catalogue"}));
}

TEST(Catalogue, ADamagedFileIsRefusedWithAReasonAndEnglishStays) {
    const std::string whole = spanishMo();
    ASSERT_GT(whole.size(), 100u);
    for (const std::string& bytes :
         {std::string(), std::string("not a catalogue at all, but long enough to read"),
          whole.substr(0, 40), whole.substr(0, whole.size() / 2)}) {
        std::string error;
        EXPECT_FALSE(Catalogue::parseMo(bytes, error)) << bytes.size() << " bytes";
        EXPECT_NE(error, "");
    }
    EXPECT_EQ(translate("Settings"), "Settings");
}

TEST(Catalogue, TheLanguageFollowsTheSystemLocaleAsGettextReadsIt) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        const char* chosen;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, nullptr, "es_MX", "en_GB.UTF-8", "es"},
        {nullptr, "en_US.UTF-8", "es_ES", "es_ES", "en"},
        {"fr:es", nullptr, nullptr, "fr_FR.UTF-8", "es"},
        {"es", nullptr, nullptr, "C", "en"},  // LANGUAGE counts only with a locale set
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(systemLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.chosen)
            << (c.lang ? c.lang : "(no LANG)");
}

}  // namespace
}  // namespace engine
