#pragma once
// The player's language. English is the source: every text of the game is written in English
// and shown through translate(), which finds it in the chosen language's catalogue, a GNU
// gettext .mo file read by our own reader (so no libintl is needed, in the browser neither).
// A text the catalogue does not hold is shown in English: a level whose instructions changed
// since they were translated reads in English rather than breaking.
//
// A catalogue entry may hold "{}" for a part that varies (a name, a number): "Circuit {}
// deleted successfully." matches any text of that shape, and the captured part is put into the
// translation's "{}" in the same order; a captured word the catalogue holds ("red") is
// translated too. A captured number, and a text that is a number with its unit, takes the
// language's decimal separator. A text of several lines is translated line by line. Stored files
// never see any of this.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Catalogue {
  public:
    // The .mo format of GNU gettext, either byte order; the reason in error when it is not one.
    static std::optional<Catalogue> parseMo(std::string_view bytes, std::string& error);
    static std::optional<Catalogue> readMo(const std::filesystem::path& file, std::string& error);

    void add(std::string english, std::string translated);
    // The translation of a text, exact or through an entry with "{}"; none when it has neither.
    // The captured parts the catalogue does not know are added to `unknownParts` when given:
    // an entry as wide as "{}: {}" must not make any text with a colon pass for translated.
    std::optional<std::string> find(std::string_view english,
                                    std::vector<std::string>* unknownParts = nullptr) const;
    std::size_t size() const { return exact_.size() + patterns_.size(); }
    char decimalSeparator = '.';

  private:
    struct Pattern {
        std::vector<std::string> pieces;  // the fixed text around each "{}"
        std::string translated;
    };
    std::unordered_map<std::string, std::string> exact_;
    std::vector<Pattern> patterns_;
};

// The game's languages: code and the name the language has in itself.
struct GameLanguage {
    const char* code;
    const char* ownName;
    char decimalSeparator;
};
const std::vector<GameLanguage>& gameLanguages();
bool isGameLanguage(const std::string& code);
// The language of the environment (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG, as gettext reads
// them) if the game has it, else English.
std::string systemLanguage(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang);
std::string systemLanguage();
// The catalogue of a language under a locale folder: DIR/CODE/LC_MESSAGES/voltwork.mo.
std::filesystem::path cataloguePath(const std::filesystem::path& localeDir,
                                    const std::string& code);

// Switches every translate() to a language: English needs no catalogue; another language
// without one reads in English too.
void useLanguage(const std::string& code, std::optional<Catalogue> catalogue);
const std::string& currentLanguage();
std::string translate(std::string_view english);
// The texts with words in them that the current catalogue did not hold since the last call,
// each once: what a translator still has to do, as the screens a test walks show it.
std::vector<std::string> takeUntranslated();
// A number with the current language's decimal separator, `decimals` places after it.
std::string decimalText(double value, int decimals);

}  // namespace engine
