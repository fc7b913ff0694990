/*
 * Drives the resistor value menu through its buttons, factor toggles and a simulated scene clock,
 * and checks the label, the colour bands and the values handed to onConfirmAction. Opening the
 * menu picks the factor and button that give the part's own value. After that the menu polls its
 * toggles, so a clicked factor takes effect only once the scene has advanced past the polling
 * interval.
 */
#include "game/menus/resistance_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"

namespace {

// Member order matters: the scene is built before the menu that takes it, and subscriptions comes
// last so that it is destroyed first, while the menu and the confirmed list its callback writes to
// still exist.
struct Menu : ::testing::Test {
    engine::Scene scene;
    game::ResistanceMenu menu{scene};
    std::vector<float> confirmed;
    const std::array<engine::Color, 10> codes = game::standardColorCodes();
    const engine::Color black{0, 0, 0, 1};

    void SetUp() override {
        subscriptions.push_back(
            menu.onConfirmAction.subscribe([this](float ohms) { confirmed.push_back(ohms); }));
    }
    // Returns the menu's own toggle, so a click on it acts on the menu. An unknown name throws,
    // which fails the test instead of clicking the wrong factor.
    game::Toggle& factorToggle(const char* name) {
        for (game::Toggle& toggle : menu.toggleButtons) {
            if (toggle.name == name) return toggle;
        }
        throw std::logic_error(name);
    }
    void expectBands(engine::Color b1, engine::Color b2, engine::Color b3) {
        EXPECT_EQ(menu.band1, b1);
        EXPECT_EQ(menu.band2, b2);
        EXPECT_EQ(menu.band3, b3);
    }
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Menu, StartsWithTheE24ButtonsAtTheFirstFactorAndHidden) {
    ASSERT_EQ(menu.resistorValueButtons.size(), 24u);
    EXPECT_EQ(menu.resistorValueButtons.front().getStrValue(), "1");
    EXPECT_EQ(menu.resistorValueButtons[2].getStrValue(), "1.2");
    EXPECT_EQ(menu.resistorValueButtons.back().getStrValue(), "9.1");
    EXPECT_EQ(menu.prevToggleName, "x1");
    EXPECT_FALSE(menu.canvasGroup.active);
    EXPECT_EQ(menu.canvasGroup.alpha, 1);
    // Before the first show there is no part to take a value from, and the field holds -1.
    EXPECT_EQ(menu.selectedResistance, -1);
}

// The menu opens on the part's own value, wherever the last part left it.
TEST_F(Menu, OpensWithThePartsOwnValueChosen) {
    // The buttons run from 1 to 9.1, so each value here has one fitting factor: 220 is 2.2 times
    // 100, not 22 times 10.
    const struct {
        float ohms;
        const char* factor;
    } cases[] = {{220, "x100"}, {4700, "x1k"}, {1, "x1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ohms);
        menu.show({}, c.ohms);
        scene.advanceSeconds(0.27);  // the factor watcher leaves the choice alone
        EXPECT_TRUE(factorToggle(c.factor).isOn());
        ASSERT_NE(menu.prevSelRButton, nullptr);
        EXPECT_EQ(menu.prevSelRButton->getValue(), c.ohms);
        EXPECT_EQ(menu.prevSelRButton->imageColor, menu.prevSelRButton->highlightedcolor);
        // Reopening must also unlight the button of the previous part, so the highlighted ones are
        // counted over the whole list.
        int lit = 0;
        for (const auto& button : menu.resistorValueButtons)
            lit += button.imageColor == button.highlightedcolor ? 1 : 0;
        EXPECT_EQ(lit, 1);
        EXPECT_EQ(menu.selectedResistance, c.ohms);
        menu.hide();
    }
    // 333 would need a 3.33 button; the value is still kept, so that the part's resistance is not
    // replaced by a nearby one.
    menu.show({}, 333);  // no button gives it
    EXPECT_EQ(menu.prevSelRButton, nullptr);
    EXPECT_EQ(menu.selectedResistance, 333);
}

TEST_F(Menu, SwitchingTheFactorRelabelsHighlightsAndShowsTheFirstValue) {
    menu.show({}, 220);
    factorToggle("x1k").click();
    scene.advanceSeconds(0.27);  // the watcher looks every 0.25 s
    // The new factor drops the earlier 2.2 choice and selects the first button, 1 times 1000.
    EXPECT_EQ(menu.resistorValueButtons.front().getStrValue(), "1k");
    EXPECT_EQ(menu.resistorValueButtons.back().getStrValue(), "9.1k");
    EXPECT_EQ(menu.resistorValueButtons.front().imageColor,
              menu.resistorValueButtons.front().highlightedcolor);
    EXPECT_EQ(menu.resistorValueText, "1kΩ");
    // The bands read 1, 0 and two more zeros: 10 times 100 is 1000.
    expectBands(codes[1], codes[0], codes[2]);

    factorToggle("x100").click();
    scene.advanceSeconds(0.27);  // the watcher looks every 0.25 s
    EXPECT_EQ(menu.resistorValueButtons[2].getStrValue(), "120");
    menu.resistorValueButtons[2].click();
    EXPECT_EQ(menu.resistorValueText, "120Ω");
    EXPECT_EQ(menu.resistorValueButtons.front().imageColor,
              menu.resistorValueButtons.front().defaultColor);
    menu.confirmButton.click();
    ASSERT_EQ(confirmed.size(), 1u);
    // In 32-bit floats 1.2 times 100 is about 120.00001, so the comparison repeats the same
    // multiplication instead of using the label's 120.
    EXPECT_EQ(confirmed[0], 1.2f * 100.0f);  // the unrounded product is what the element gets
}

TEST_F(Menu, TheFactorIsNotReadWhileTheMenuIsClosed) {
    factorToggle("x1M").click();
    scene.advanceSeconds(1);
    EXPECT_EQ(menu.resistorValueButtons.front().getStrValue(), "1");
    // Opened, the part's own value decides the factor, not the one chosen while it was closed.
    menu.show({}, 10);
    scene.advanceSeconds(0.27);  // the watcher looks every 0.25 s
    // The part's 10 ohms select x10, so the last button reads 9.1 times 10.
    EXPECT_EQ(menu.resistorValueButtons.back().getStrValue(), "91");
    EXPECT_EQ(menu.resistorValueText, "10Ω");
    menu.resistorValueButtons.back().click();
    // 91 is the digits 9 and 1 with no zeros after them, hence codes[0] for the third band.
    expectBands(codes[9], codes[1], codes[0]);
}

TEST_F(Menu, OpeningShowsTheElementsValueAndConfirmHandsItBackUnchanged) {
    menu.show(game::ElementHandle{3, 1}, 4.7f);
    EXPECT_EQ(menu.currentElement, (game::ElementHandle{3, 1}));
    EXPECT_EQ(menu.resistorValueText, "4.7Ω");
    expectBands(codes[4], black, codes[1]);
    ASSERT_NE(menu.prevSelRButton, nullptr);
    EXPECT_EQ(menu.prevSelRButton->getValue(), 4.7f) << "the part's own value is the one lit";
    menu.confirmButton.click();
    EXPECT_EQ(confirmed, (std::vector<float>{4.7f}));
    // The canvas stays active while it fades out, so the check waits for the fade to end.
    scene.advanceSeconds(0.3);
    EXPECT_FALSE(menu.canvasGroup.active);
}

TEST_F(Menu, ReopenedDuringItsFadeOutItStaysOpen) {
    menu.show({}, 220);
    scene.advanceSeconds(0.3);
    menu.cancelButton.click();
    scene.advanceSeconds(0.1);
    // The menu is shown again 0.1 s into the fade-out. If the end of that fade still ran, it would
    // deactivate the menu that has just been opened.
    menu.show({}, 330);
    scene.advanceSeconds(0.5);
    EXPECT_TRUE(menu.canvasGroup.active);
    EXPECT_EQ(menu.canvasGroup.alpha, 1);
    EXPECT_TRUE(confirmed.empty());
}

// 9.1 times a factor is not 910 in 32-bit floats (910.00006); the label and the bands show the
// value the player picked, and so does the menu reopened on a resistor set to it.
TEST_F(Menu, NinePointOneTimesEachFactorReadsAsPicked) {
    const std::pair<const char*, const char*> cases[] = {
        {"x1", "9.1"},   {"x10", "91"},     {"x100", "910"}, {"x1k", "9.1k"},
        {"x10k", "91k"}, {"x100k", "910k"}, {"x1M", "9.1M"},
    };
    menu.show({}, 1);
    // Here multiplier is the factor's power of ten. For x1k it is 3, so the third band is
    // codes[2]: 91 times 100 gives 9100.
    for (int multiplier = 0; const auto& [factor, label] : cases) {
        SCOPED_TRACE(factor);
        factorToggle(factor).click();
        scene.advanceSeconds(0.27);  // the watcher looks every 0.25 s
        menu.resistorValueButtons.back().click();
        EXPECT_EQ(menu.resistorValueButtons.back().getStrValue(), label);
        EXPECT_EQ(menu.resistorValueText, std::string(label) + "Ω");
        // Two digits, 9 and 1, then as many zeros as the factor adds beyond the first.
        expectBands(codes[9], multiplier == 0 ? black : codes[1],
                    multiplier == 0 ? codes[1] : codes[static_cast<std::size_t>(multiplier - 1)]);
        const float picked = menu.resistorValueButtons.back().getValue();
        // Feeds the unrounded product back in, as a part set from this menu would: 910.00006 must
        // again read as 910.
        menu.show({}, picked);
        EXPECT_EQ(menu.resistorValueText, std::string(label) + "Ω");
        ++multiplier;
    }
}

TEST_F(Menu, ABrokenElementValueShowsBlackBands) {
    // A negative value has no digits to colour, but the label still shows it as it is.
    menu.show({}, -220);
    expectBands(black, black, black);
    EXPECT_EQ(menu.resistorValueText, "-220Ω");
}

}  // namespace
