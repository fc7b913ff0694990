/*
 * Runs input dialogs through their states by advancing the scene's clock: show() fades the
 * background in and then slides the panel up, and hiding slides it out again. The tests look at
 * state, alpha and slide between those steps. Cancel and hide() both end in Hidden, but cancel
 * raises onCloseAction once the slide is over and hide() does not. A DialogStack orders the
 * dialogs on screen by layer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/scene.h"
#include "game/dialogs/input_dialog.h"

namespace {

using game::DialogState;

struct Dialog : ::testing::Test {
    engine::Scene scene;
    game::DialogStack stack;
    game::InputDialog dialog{scene, stack, game::DialogId::CircuitName};
    int closes = 0;
    std::vector<std::string> confirmed;

    void SetUp() override {
        subscriptions.push_back(dialog.onCloseAction.subscribe([this] { ++closes; }));
        subscriptions.push_back(dialog.onSaveAction.subscribe(
            [this](const std::string& name) { confirmed.push_back(name); }));
    }
    // 0.7 s covers the whole way in: the slide begins at about 0.3 s and has ended by 0.7 s.
    void showAndSettle(const std::string& name) {
        dialog.show(name);
        scene.advanceSeconds(0.7);
    }
    // Declared last and so destroyed first, while the dialog and the counters the callbacks write
    // to still exist.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Dialog, FadesInAndSlidesUpAfterItsDelay) {
    EXPECT_EQ(dialog.state(), DialogState::Hidden);
    dialog.show("My circuit");
    EXPECT_TRUE(dialog.mainCanvasActive);
    EXPECT_EQ(dialog.circuitNameInput.text, "My circuit");
    EXPECT_EQ(dialog.state(), DialogState::Showing);
    scene.advanceSeconds(0.25);
    EXPECT_GT(dialog.backgroundAlpha, 0.5f);
    EXPECT_EQ(dialog.slide, 0);
    scene.advanceSeconds(0.15);  // 0.1 s into the slide: ease-out has covered most of it
    EXPECT_EQ(dialog.backgroundAlpha, 1.0f);
    EXPECT_GT(dialog.slide, 0.85f);  // linear would still be near 0.35
    scene.advanceSeconds(0.3);
    EXPECT_EQ(dialog.slide, 1);
    EXPECT_EQ(dialog.state(), DialogState::Shown);
}

TEST_F(Dialog, CancelReportsOneCloseAfterTheSlideDown) {
    showAndSettle("x");
    dialog.cancelButton.click();
    EXPECT_EQ(dialog.state(), DialogState::Hiding);
    scene.advanceSeconds(0.2);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(dialog.mainCanvasActive);
    dialog.cancelButton.click();  // a second press while it slides away
    scene.advanceSeconds(0.5);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialog.state(), DialogState::Hidden);
    EXPECT_EQ(dialog.backgroundAlpha, 0.0f);
    EXPECT_EQ(dialog.slide, 0);
}

TEST_F(Dialog, HideNeverReportsAClose) {
    showAndSettle("x");
    dialog.hide();
    scene.advanceSeconds(1.0);
    EXPECT_EQ(dialog.state(), DialogState::Hidden);
    EXPECT_EQ(closes, 0);
}

TEST_F(Dialog, ConfirmPassesTheInputTextAndStaysOpen) {
    showAndSettle("first");
    dialog.circuitNameInput.text = "renamed";
    dialog.saveButton.click();
    // Empty text is passed on like the rest; confirming does not check what was typed.
    dialog.circuitNameInput.text = "";
    dialog.saveButton.click();
    scene.advanceSeconds(1.0);
    EXPECT_EQ(confirmed, (std::vector<std::string>{"renamed", ""}));
    EXPECT_EQ(dialog.state(), DialogState::Shown);
    EXPECT_EQ(closes, 0);
}

TEST_F(Dialog, ShowDuringTheSlideOutEndsShown) {
    showAndSettle("x");
    dialog.cancelButton.click();
    scene.advanceSeconds(0.1);
    // Showing again must also drop the close still to come from the cancel; otherwise closes would
    // be 1 once the slide-out time has passed.
    dialog.show("again");
    scene.advanceSeconds(1.0);
    EXPECT_EQ(dialog.state(), DialogState::Shown);
    EXPECT_EQ(dialog.slide, 1);
    EXPECT_EQ(dialog.backgroundAlpha, 1.0f);
    EXPECT_EQ(closes, 0);
}

// The stack holds what is on screen, each dialog on its layer whatever order they opened in; a
// dialog leaves it once it has slid out, or when it is gone.
TEST(DialogStack, HoldsTheDialogsOnScreenOnTheirLayers) {
    engine::Scene scene;
    game::DialogStack stack;
    game::InputDialog name{scene, stack, game::DialogId::CircuitName};
    game::InputDialog code{scene, stack, game::DialogId::Code};
    const auto open = [&] {
        std::vector<game::DialogId> ids;
        for (const game::Dialog* dialog : stack.open()) ids.push_back(dialog->id());
        return ids;
    };
    using game::DialogId;
    EXPECT_EQ(stack.top(), nullptr);
    name.show("a");
    code.show("");
    // The list runs from the lowest layer to the top one: CircuitName stands above Code although
    // it was shown first.
    EXPECT_EQ(open(), (std::vector{DialogId::Code, DialogId::CircuitName}));
    EXPECT_EQ(stack.top(), &name);

    name.hide();
    scene.advanceSeconds(0.1);
    EXPECT_EQ(open(), (std::vector{DialogId::Code, DialogId::CircuitName})) << "still sliding out";
    // The dialog is still on the stack while it slides out, so showing it must not add a second
    // entry.
    name.show("b");
    EXPECT_EQ(open(), (std::vector{DialogId::Code, DialogId::CircuitName})) << "once";

    code.cancelButton.click();
    scene.advanceSeconds(1.0);
    EXPECT_EQ(open(), (std::vector{DialogId::CircuitName}));
    {
        // Goes out of scope while still shown, so its destruction has to take it off the stack.
        game::InputDialog share{scene, stack, game::DialogId::Share};
        share.show("");
        EXPECT_EQ(stack.top(), &share);
    }
    EXPECT_EQ(open(), (std::vector{DialogId::CircuitName})) << "a dialog gone leaves no entry";
}

}  // namespace
