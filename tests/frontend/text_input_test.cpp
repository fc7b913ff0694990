// The dialogs' text fields as the player sees them: a long text slides inside its field with the
// caret in sight, and of several fields only the one being typed into shows a caret and a
// selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app_driver.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::pixelAt;
using testing::Rgb;
using testing::StartOn;

// Each channel may differ by up to 23, so slightly blended pixels still count as the wanted
// colour.
bool near(Rgb p, Rgb want) {
    return std::abs(p.r - want.r) < 24 && std::abs(p.g - want.g) < 24 &&
           std::abs(p.b - want.b) < 24;
}
constexpr Rgb kCaret{51, 191, 255};
constexpr Rgb kSelection{51, 115, 204};

int countIn(SDL_Surface* frame, const SDL_FRect& r, Rgb colour) {
    int count = 0;
    // The bounds are cut to whole pixels and the right and bottom ends are left out, so a
    // rectangle of no or negative width counts 0.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            count += near(pixelAt(frame, x, y), colour) ? 1 : 0;
    return count;
}

// The caret's column in the field, from two frames half a second apart: it blinks, and is lit
// in at least one of them.
std::optional<int> caretColumn(AppDriver& d, const SDL_FRect& field) {
    for (int look = 0; look < 2; ++look) {
        SurfacePtr frame = d.draw();
        const int y = static_cast<int>(field.y + field.h * 0.5f);
        // Only the field's middle row is read, from the left, so the result is the leftmost
        // caret-coloured pixel in window coordinates.
        for (int x = static_cast<int>(field.x); x < static_cast<int>(field.x + field.w); ++x)
            if (near(pixelAt(frame.get(), x, y), kCaret)) return x;
        d.seconds(0.5);
    }
    // Reached only after both looks fail, which is what lets a caller take an empty result as no
    // caret rather than a blink.
    return std::nullopt;
}

TEST(TextInput, ALongNameSlidesInsideItsFieldAndKeepsTheCaretInSight) {
    AppDriver d{{1280, 720}, InputMode::Mouse, StartOn::Home};
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.click("home.newCircuit"));
    // Gives the dialog time to open before any letters are typed.
    d.seconds(0.8);
    d.type(std::string(90, 'W'));  // far wider than the field
    d.frames();
    const SDL_FRect field = d.app().uiAreas().find("dialog.input")->rect;
    const SDL_FRect panel = d.app().uiAreas().find("dialog.panel")->rect;

    SurfacePtr frame = d.draw();
    const float right = field.x + field.w;
    // The strip runs from 2 pixels right of the field to 2 pixels short of the panel's right edge,
    // which keeps both borders out of the count.
    const SDL_FRect besideField{right + 2, field.y, panel.x + panel.w - right - 4, field.h};
    EXPECT_EQ(countIn(frame.get(), besideField, {237, 242, 247}), 0)
        << "no letter is drawn past the field's right edge";

    const std::optional<int> atEnd = caretColumn(d, field);
    ASSERT_TRUE(atEnd) << "the caret after the last letter is inside the field";
    // With the text slid to its end, the caret must stand in the last fifth of the field, not
    // merely somewhere inside it.
    EXPECT_GT(*atEnd, field.x + field.w * 0.8f);
    d.key(SDLK_HOME);
    const std::optional<int> atStart = caretColumn(d, field);
    ASSERT_TRUE(atStart) << "Home brings the text's start back into the field";
    EXPECT_LT(*atStart, field.x + field.w * 0.1f);
    d.key(SDLK_END);
    // A missing caret becomes column 0, which lies left of the bound and fails the check.
    EXPECT_GT(caretColumn(d, field).value_or(0), field.x + field.w * 0.8f);
}

TEST(TextInput, OnlyTheFieldBeingTypedIntoShowsItsCaretAndSelection) {
    game::MainConfig dev;
    dev.enableDevMode = true;
    AppDriver d{{1280, 720}, dev, StartOn::Board};
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.click("toolbox.loadLevel"));
    d.seconds(0.8);
    game::LevelInfoScreen& info = d.session().levelInfoScreen;

    ASSERT_TRUE(d.click("levelInfo.number"));
    d.type("12");
    // Selects the whole number first, so that there is a selection which could wrongly stay
    // visible once the other field is clicked.
    d.key(SDLK_a, KMOD_CTRL);
    ASSERT_TRUE(d.click("levelInfo.instructions"));
    d.type("Light the lamp");
    d.key(SDLK_a, KMOD_CTRL);
    // Only the endings are compared, because the typing is added to whatever the fields already
    // held.
    EXPECT_TRUE(info.levelNo.text.ends_with("12"));
    EXPECT_TRUE(info.instructions.text.ends_with("Light the lamp"))
        << "typing goes into the field that was clicked";

    SurfacePtr frame = d.draw();
    const UiHitMap& areas = d.app().uiAreas();
    // Finding the selection colour in the focused field also shows that the zero count for the
    // number field means something.
    EXPECT_GT(countIn(frame.get(), areas.find("levelInfo.instructions")->rect, kSelection), 0);
    EXPECT_EQ(countIn(frame.get(), areas.find("levelInfo.number")->rect, kSelection), 0)
        << "the field left behind shows no selection";
    // caretColumn draws fresh frames half a second apart, so a caret that is merely in its dark
    // phase is not mistaken for an absent one.
    EXPECT_FALSE(caretColumn(d, areas.find("levelInfo.number")->rect));

    d.key(SDLK_ESCAPE);
    d.seconds(0.8);
    EXPECT_EQ(std::string(topScreen(d.session()).name), "board")
        << "Escape cancels the dialog of the focused field";
}

// A number field takes what a number is written with, nothing else, however it is typed.
TEST(TextInput, NumberFieldsTakeNoLetters) {
    game::MainConfig dev;
    dev.enableDevMode = true;
    AppDriver d{{1280, 720}, dev, StartOn::Board};
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.click("toolbox.loadLevel"));
    d.seconds(0.8);
    ASSERT_TRUE(d.click("levelInfo.number"));
    // Selecting everything makes the first accepted character replace the old number, so the exact
    // comparison below holds whatever level was shown.
    d.key(SDLK_a, KMOD_CTRL);
    // Of these six characters only 1, 2 and 5 stay; the point is dropped along with the letters.
    d.type("1a2.5x");
    EXPECT_EQ(d.session().levelInfoScreen.levelNo.text, "125");
    ASSERT_TRUE(d.click("levelInfo.instructions"));
    d.type("a2");
    EXPECT_TRUE(d.session().levelInfoScreen.instructions.text.ends_with("a2"))
        << "instructions take any text";
}

// An author opening the shipped level with the longest instructions keeps them byte for byte,
// and can add to them: the field holds instructions, not a circuit name.
TEST(TextInput, TheLongestShippedInstructionsSaveWholeAndTakeMoreTyping) {
    game::MainConfig dev;
    dev.enableDevMode = true;
    AppDriver d{{1280, 720}, dev, StartOn::Board};
    ASSERT_TRUE(d.ok());
    // Binding a reference to the member keeps the whole loaded record alive to the end of the
    // test, even if load() returns it by value.
    const auto& levels = d.session().saves.load().levels;
    const auto longest = std::max_element(levels.begin(), levels.end(), [](auto& a, auto& b) {
        return a.instructions.size() < b.instructions.size();
    });
    ASSERT_NE(longest, levels.end());
    // The number and text are copied as the yardstick for the saves made later.
    const std::int32_t number = longest->levelNo;
    const std::string shipped = longest->instructions;
    // The shipped text must be longer than a circuit name may be, or a field wrongly limited to
    // that length would still pass.
    ASSERT_GT(shipped.size(), game::kMaxCircuitNameBytes);
    // Loads the saves anew on each call, so it sees what the dialog has just written. Level
    // numbers start at 1, so level 1 is read from index 0.
    const auto stored = [&] { return d.session().saves.load().levels[number - 1].instructions; };

    ASSERT_TRUE(d.click("toolbox.loadLevel"));
    d.seconds(0.8);
    ASSERT_TRUE(d.click("levelInfo.number"));
    d.key(SDLK_a, KMOD_CTRL);
    d.type(std::to_string(number));
    ASSERT_TRUE(d.click("levelInfo.load"));
    d.seconds(0.8);
    // The level dialog and then the instructions are closed, so that the toolbox can be clicked
    // again.
    ASSERT_TRUE(d.click("levelInfo.cancel"));
    d.seconds(0.8);
    ASSERT_TRUE(d.click("instructions.close"));
    d.seconds(0.8);
    // A failed ASSERT in here leaves only the lambda; the test goes on to the comparison that
    // follows the call.
    const auto editAndSave = [&](const std::string& added) {
        ASSERT_TRUE(d.click("toolbox.loadLevel"));
        d.seconds(0.8);
        ASSERT_TRUE(d.click("levelInfo.instructions"));
        // Moves the caret behind the last character wherever the click put it, so the added text
        // is appended.
        d.key(SDLK_END);
        d.type(added);
        ASSERT_TRUE(d.click("levelInfo.save"));
        d.seconds(0.8);
    };
    // Saving with nothing added comes first, to show that opening and saving alone neither cuts
    // nor changes the text.
    editAndSave("");
    EXPECT_EQ(stored(), shipped);
    editAndSave(" Then simulate.");
    EXPECT_EQ(stored(), shipped + " Then simulate.");
}

}  // namespace
}  // namespace frontend
