/*
 * Lays out the level dialogs, the level list and the in-level bar from the session's current
 * state. Each layout function reads the game's screen objects, places panels, labels and named
 * buttons through UiKit, and gives each button a closure that calls back into the game object, so
 * the level rules stay out of this code. Positions are computed in design units scaled by ui.px.
 * The level bar and its goal card also look up areas other layout code registered in ui.hits, so
 * those must be there beforehand to be taken into account.
 */
#include "frontend/level_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/translation.h"
#include "frontend/dialog_frame.h"
#include "frontend/palette.h"
#include "game/challenges/goal_text.h"
#include "game/challenges/level_stars.h"

namespace frontend {
namespace {

constexpr engine::Color kAdvert{0.55f, 0.38f, 0.1f, 1};
constexpr engine::Color kFailed{0.62f, 0.2f, 0.2f, 1};
constexpr engine::Color kSolved{0.12f, 0.38f, 0.5f, 1};

// One button of a row: the name its area is registered under, the label, the game button it clicks
// and its fill. The game button is not owned and has to outlive the closures made from it.
struct DialogButton {
    const char* name;
    const char* text;
    game::Button* button;
    engine::Color fill;
};

// A row of buttons along the panel's bottom edge, right-aligned in the order given.
void buttonRow(UiKit& ui, const DialogFrame& f, std::initializer_list<DialogButton> buttons,
               bool open) {
    // The first button given ends up rightmost, and each later one goes a step to the left. The
    // width is fixed, so the panel limits the count: three take 3 * 170 + 2 * 12 + 2 * 24 = 582
    // units, which fits the 600 of the level details, while a fourth would need 764.
    const float bw = ui.px(170), bh = ui.px(44), gap = ui.px(12);
    float x = f.panel.x + f.panel.w - ui.px(24) - bw;
    const float y = f.panel.y + f.panel.h - bh - ui.px(20);
    for (const DialogButton& b : buttons) {
        // The closure takes a copy of this pointer, because b refers into a temporary list that is
        // gone once the caller's statement ends.
        game::Button* button = b.button;
        ui.textButton(
            {x, y, bw, bh}, b.text, b.fill, 1, b.name, [button] { button->click(); }, open, 15);
        x -= bw + gap;
    }
}

// A switch drawn as a button that shows its state.
void toggleButton(UiKit& ui, const SDL_FRect& rect, game::Toggle& toggle, const char* text,
                  const std::string& name, bool open) {
    // The mark and the fill are read from the toggle now, so a change of state shows at the next
    // layout.
    game::Toggle* t = &toggle;
    ui.textButton(
        rect, std::string(toggle.isOn() ? "[x] " : "[ ] ") + text,
        toggle.isOn() ? palette::kAccent : palette::kButton, 1, name, [t] { t->click(); }, open,
        14);
}

// A padlock: its shackle as an arch of dots above a body.
void drawLock(UiKit& ui, const SDL_FRect& cell, float alpha) {
    // Nothing here registers an area, so a layout pass without drawing loses nothing by leaving
    // early.
    if (!ui.drawing) return;
    const SDL_Color colour = toSdl(palette::withAlpha(palette::kTextDim, alpha));
    const float cx = cell.x + cell.w * 0.5f, cy = cell.y + cell.h * 0.55f;
    const float bodyW = cell.w * 0.36f, bodyH = cell.h * 0.26f;
    ui.batch.rect({cx - bodyW * 0.5f, cy - bodyH * 0.2f, bodyW, bodyH}, colour);
    const float r = bodyW * 0.32f, dot = ui.px(4);
    // Thirteen dots, 15 degrees apart, run from the right end of the arch over the top to the
    // left. The sine is subtracted because y grows downwards; steps 0 and 12 sit level with the
    // body's top edge.
    for (int step = 0; step <= 12; ++step) {
        const float angle = 3.14159265f * static_cast<float>(step) / 12.0f;
        const PixelPoint at{cx + r * std::cos(angle), cy - bodyH * 0.2f - r * std::sin(angle)};
        ui.batch.sprite(ui.sprites.get(SpriteShape::Disc, dot), at, dot, colour);
    }
}

// A level from a share code or of My Levels has no place in the campaign, so no number.
std::string levelTitle(const game::LevelMakerHandler& levels) {
    if (levels.playingSharedLevel()) return "Shared level";
    if (levels.playingOwnLevel()) return "Your level";
    return "Level " + levels.levelNoLabel;
}

// Three stars in a row centred on x, the first `won` lit.
void drawStars(UiKit& ui, int won, float cx, float y, float designSize, float alpha) {
    // The stars sit at offsets -1, 0 and 1 steps, which centres the row only while kMaxStars is
    // three.
    const float step = ui.px(designSize * 1.15f);
    for (int i = 0; i < game::kMaxStars; ++i) {
        const engine::Color colour = i < won ? palette::kStar : palette::kStarEmpty;
        ui.label("\u2605", cx + (static_cast<float>(i) - 1) * step, y, designSize,
                 palette::withAlpha(colour, alpha), TextAlign::Center);
    }
}

// What each star of a passed level was for, won or not.
std::vector<std::pair<bool, std::string>> starReasons(const game::LevelMakerHandler& levels) {
    // Without an award a default-made one stands in, so the list always has its three lines. The
    // "Solved" line is lit unconditionally, which holds because the caller asks for the reasons
    // only after a pass.
    const game::StarAward award = levels.award().value_or(game::StarAward{});
    const game::LevelRun& run = levels.passingRun();
    std::vector<std::pair<bool, std::string>> reasons{{true, "Solved"}};
    reasons.emplace_back(award.firstStart, award.firstStart
                                               ? "At the first start"
                                               : "At start " + std::to_string(run.starts) +
                                                     ": solve it at the first for this star");
    // Empty both when no level is loaded and when the level sets no star goal.
    const std::string goal = levels.currentLevel ? game::starGoalText(*levels.currentLevel) : "";
    if (goal.empty()) {
        // A goal that is not empty implies currentLevel is set, so it can be dereferenced from
        // here on. A parts goal is told from a power goal by starParts being above zero.
        reasons.emplace_back(award.goalMet, "No part or power goal here");
    } else if (levels.currentLevel->starParts > 0) {
        reasons.emplace_back(award.goalMet,
                             "With " + goal + ": you used " + std::to_string(run.partsInUse));
    } else {
        reasons.emplace_back(award.goalMet,
                             "Drawing " + goal + ": you drew " + game::powerText(run.batteryPower));
    }
    return reasons;
}

}  // namespace

// The grid's size follows from the panel's, and the page size from the grid, so a resized window
// can change which levels share a page. For that reason perPage is passed to every paging call
// instead of being stored.
void layoutLevelList(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::LevelLoadScreen& list = c.session.levelList;
    const float a = list.panel.alpha;
    ui.cover("levels", c.width(), c.height(), 0.55f * a);
    const float pw = std::min(ui.px(640), c.width() - ui.px(16));
    const float ph = std::min(ui.px(listDesignHeight(c, 440)), c.height() - ui.px(16));
    const SDL_FRect panel{(c.width() - pw) * 0.5f, (c.height() - ph) * 0.5f, pw, ph};
    ui.panel(panel, palette::kPanel, a);
    ui.area(panel, "levels.panel", {});
    ui.label("Challenges", panel.x + pw * 0.5f, panel.y + ui.px(16), 20,
             palette::withAlpha(palette::kText, a), TextAlign::Center);
    const std::string total = "\u2605 " + std::to_string(list.starsWon()) + " / " +
                              std::to_string(list.levelButtons().size() * game::kMaxStars);
    ui.label(total, panel.x + ui.px(20), panel.y + ui.px(20), 15,
             palette::withAlpha(palette::kStar, a));
    // Buttons react only once the fade-in is practically done; the small margin avoids comparing a
    // float with exactly 1.
    const bool open = a > 0.99f;
    const float cell = ui.px(76), gap = ui.px(10);
    // n cells need n - 1 gaps, so one gap is added to the space before dividing. A panel 640 wide
    // gives (640 - 40 + 10) / 86, so 7 per row; 440 high gives (440 - 130 + 10) / 86, so 3 rows
    // and 21 levels a page. The floor of 1 keeps the page size above zero in a tiny window.
    const int perRow = std::max(1, static_cast<int>((pw - ui.px(40) + gap) / (cell + gap)));
    const int rows = std::max(1, static_cast<int>((ph - ui.px(130) + gap) / (cell + gap)));
    const auto perPage = static_cast<std::size_t>(perRow * rows);
    const auto& buttons = list.levelButtons();
    const std::size_t first = list.page(perPage) * perPage;
    for (std::size_t i = first; i < std::min(buttons.size(), first + perPage); ++i) {
        const game::LevelSelectButton& button = buttons[i];
        // The position within the page, which fills row by row: with 7 per row, slot 9 is column 2
        // of row 1, both counted from 0.
        const int slot = static_cast<int>(i - first);
        const SDL_FRect rect{panel.x + ui.px(20) + static_cast<float>(slot % perRow) * (cell + gap),
                             panel.y + ui.px(60) + static_cast<float>(slot / perRow) * (cell + gap),
                             cell, cell};
        const game::LevelSelectButton* b = &button;
        // The lock overlay takes the number's place; a solved level wears its stars below it.
        const bool solved = button.stars > 0;
        // Locked is tested before solved, so a locked level has the plain fill even if it holds
        // stars. The last argument but one also keeps its button from reacting.
        ui.textButton(
            rect, button.noTextActive ? button.noText : "",
            button.isLocked ? palette::kButton
            : solved        ? kSolved
                            : palette::kGo,
            a, "levels." + std::to_string(button.levelNo), [b] { b->click(); },
            open && !button.isLocked, 20);
        // Lock and stars come after the button so that they lie on top of its fill.
        if (button.lockedTemplateActive) drawLock(ui, rect, a);
        if (solved)
            drawStars(ui, button.stars, rect.x + rect.w * 0.5f, rect.y + rect.h - ui.px(22), 12, a);
    }
    game::LevelLoadScreen* l = &list;
    // Has to use the same perPage as the grid, or the arrows and the counter would disagree with
    // the levels shown.
    const std::size_t pages = list.pageCount(perPage);
    if (pages > 1) {
        const float side = ui.target(42), y = panel.y + ph - side - ui.px(18);
        const std::size_t page = list.page(perPage);
        // The arrows stay in place at either end of the list and are only disabled there, since
        // page counts from 0 up to pages - 1.
        ui.textButton(
            {panel.x + ui.px(20), y, side, side}, "<", palette::kButton, a, "levels.previousPage",
            [l, perPage] { l->turnPage(-1, perPage); }, open && page > 0);
        ui.textButton(
            {panel.x + ui.px(20) + side + gap, y, side, side}, ">", palette::kButton, a,
            "levels.nextPage", [l, perPage] { l->turnPage(1, perPage); }, open && page + 1 < pages);
        // The page is counted from 0 inside and from 1 on screen.
        ui.label(std::to_string(page + 1) + " / " + std::to_string(pages),
                 panel.x + ui.px(20) + 2 * (side + gap), y + side * 0.5f - ui.px(8), 14,
                 palette::withAlpha(palette::kText, a));
    }
    const float bw = ui.px(140), bh = ui.target(42);
    ui.textButton(
        {panel.x + pw - ui.px(20) - bw, panel.y + ph - bh - ui.px(18), bw, bh}, "Close",
        palette::kButton, a, "levels.close", [l] { l->hide(); }, open);
    game::InputDialog* code = &c.session.codeScreen;
    // Sits to the left of Close: it ends 170 units from the panel's right edge and Close begins at
    // 160, which leaves a gap of 10. The code dialog is opened with an empty field.
    ui.textButton(
        {panel.x + pw - ui.px(30) - 2 * bw, panel.y + ph - bh - ui.px(18), bw, bh}, "Play a code",
        palette::kGo, a, "challenges.playCode", [code] { code->show(""); }, open);
}

// The confirm action is replaced by one that puts the field's text on the SDL clipboard, read at
// the click and not at layout. Designated initializers must keep the order in which the struct
// declares its fields.
void layoutShareDialog(ScreenContext& c) {
    game::InputDialog* d = &c.session.shareScreen;
    layoutTextFieldDialog(
        c, *d,
        {.designWidth = 560,
         .designHeight = 250,
         .name = "share",
         .title = "Share this level",
         .prompt = "Give this code to your players: Challenges, then Play a code",
         .inputName = "share.code",
         .confirmLabel = "Copy",
         .confirmName = "share.copy",
         .confirm = [d] { SDL_SetClipboardText(d->circuitNameInput.text.c_str()); },
         .cancelLabel = "Close",
         .cancelName = "share.close",
         .note = c.session.shareNote});
}

// Gives neither a confirm action nor a note, so both keep the defaults of the options struct,
// unlike in the share dialog.
void layoutCodeDialog(ScreenContext& c) {
    layoutTextFieldDialog(c, c.session.codeScreen,
                          {.designWidth = 560,
                           .designHeight = 250,
                           .name = "code",
                           .title = "Play a code",
                           .prompt = "Type or paste the level code you were given",
                           .inputName = "code.input",
                           .confirmLabel = "Play",
                           .confirmName = "code.confirm",
                           .cancelLabel = "Cancel",
                           .cancelName = "code.cancel"});
}

// One dialog serves a passed level, the finished game and a failed run. Visibility and active
// flags on the status screen choose the parts, and y runs down the panel as each visible part is
// placed.
void layoutLevelStatus(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::LevelStatusScreen& status = c.session.levelStatusScreen;
    const game::LevelMakerHandler& levels = c.session.levels;
    // Either header means the level was passed; this decides the height, the stars and the wording
    // of two buttons.
    const bool passed = status.successHeaderText.visible || status.gameCompleteHeader.visible;
    const auto& goals = levels.goalLines();
    // Grows by 20 units a goal line, the same step the goal loop below advances y by, so the two
    // must change together. Three goals with the game-complete text give 330 + 60 + 40 = 430.
    const float designHeight = passed ? 330 + 20 * static_cast<float>(goals.size()) +
                                            (status.gameCompleteText.visible ? 40 : 0)
                                      : 280;
    const DialogFrame f = dialogFrame(c, status, 620, designHeight, "status");
    // Buttons work in every state but Hiding, so a dialog on its way out takes no second click.
    const bool open = status.state() != game::DialogState::Hiding;
    const float cx = f.panel.x + f.panel.w * 0.5f;
    const float textWidth = f.panel.w - ui.px(48);
    float y = f.panel.y + ui.px(24);
    for (const game::ShownLabel* header :
         {&status.successHeaderText, &status.gameCompleteHeader, &status.gameOverHeaderText}) {
        if (!header->visible) continue;
        ui.label(header->text, cx, y, 24, palette::kText, TextAlign::Center);
        y += ui.px(40);
    }
    if (passed) {
        // With no award recorded one star is lit, matching the "Solved" reason that a pass always
        // earns.
        drawStars(ui, levels.award() ? levels.award()->stars : 1, cx, y, 30, 1);
        y += ui.px(46);
        for (const auto& [won, reason] : starReasons(levels)) {
            ui.label((won ? "\u2605 " : "\u2606 ") + reason, f.panel.x + ui.px(24), y, 14,
                     won ? palette::kText : palette::kTextDim);
            y += ui.px(20);
        }
        y += ui.px(8);
        for (const game::GoalLine& goal : goals) {
            ui.label("\u2713 " + goal.text, f.panel.x + ui.px(24), y, 14, palette::kTextDim);
            y += ui.px(20);
        }
        y += ui.px(6);
    }
    if (status.successHeaderText.visible) {
        // The shared and own-level variants are named first; any other variant gets the campaign
        // wording with its level number.
        const game::StatusVariant variant = status.variant();
        paragraph(ui,
                  variant == game::StatusVariant::SharedLevelComplete
                      ? "You solved the shared level. Try it again, or go home."
                  : variant == game::StatusVariant::OwnLevelPassed
                      ? "Your level works! The way you solved it is kept, so you can share it now."
                      : "Level " + levels.levelNoLabel + " solved. The next one is open.",
                  cx, y, textWidth, 15, palette::kTextDim, TextAlign::Center);
    }
    for (const game::ShownLabel* text : {&status.gameCompleteText, &status.gameOverText}) {
        if (text->visible) {
            // paragraph returns where the text ended, so a second visible text starts below the
            // first.
            y = paragraph(ui, text->text, cx, y, textWidth, 15, palette::kTextDim,
                          TextAlign::Center);
        }
    }
    // Collected first and placed afterwards, so absent buttons leave no holes. The order of the
    // pushes is the order from the right edge inwards.
    std::vector<DialogButton> shown;
    if (status.shareButtonActive)
        shown.push_back({"status.share", "Share", &status.shareButton, palette::kGo});
    if (status.editButtonActive)
        shown.push_back({"status.edit", "Edit", &status.editButton, palette::kButton});
    if (status.nextLevelButtonActive)
        shown.push_back({"status.next", "Next level", &status.nextLevelButton, palette::kGo});
    // Home gets the highlighted fill only when there is no next level to go on to.
    if (status.exitToHomeButtonActive)
        shown.push_back({"status.exitHome", "Home", &status.exitToHomeButton,
                         status.nextLevelButtonActive ? palette::kButton : palette::kGo});
    if (status.restartButtonActive)
        shown.push_back({"status.restart", passed ? "Replay" : "Restart", &status.restartButton,
                         palette::kButton});
    if (status.resumeButtonActive)
        shown.push_back({"status.resume", passed ? "See board" : "Resume", &status.resumeButton,
                         palette::kButton});
    // The width comes from room for four buttons, whatever number is shown: in a 620 panel (620 -
    // 48 - 30) / 4 = 135.5, below the cap of 150.
    const float bh = ui.px(44), gap = ui.px(10);
    const float by = f.panel.y + f.panel.h - bh - ui.px(20);
    // Four buttons share the row of a passed level's dialog; fewer keep their usual width.
    const float bw = std::min(ui.px(150), (f.panel.w - ui.px(48) - gap * 3) / 4);
    float x = f.panel.x + f.panel.w - ui.px(24);
    // Steps left by the width before placing and by the gap after, so the first button ends
    // exactly at the panel's 24-unit margin.
    for (const DialogButton& b : shown) {
        x -= bw;
        game::Button* button = b.button;
        ui.textButton(
            {x, by, bw, bh}, b.text, b.fill, 1, b.name, [button] { button->click(); }, open, 15);
        x -= gap;
    }
    // Shares the row from the left side, covering 24 to 244 units. In a 620 panel the second
    // button from the right starts at 315 and a third would start at 169.5, so only two fit beside
    // this one.
    if (status.adPlayButtonActive) {
        const float aw = ui.px(220);
        game::Button* button = &status.adPlayButton;
        ui.textButton(
            {f.panel.x + ui.px(24), by, aw, bh}, status.adPlayButtonText.text, kAdvert, 1,
            "status.ad", [button] { button->click(); }, open, 15);
    }
}

void layoutInstructions(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::InstructionScreen& screen = c.session.instructionScreen;
    const DialogFrame f = dialogFrame(c, screen, 560, 300, "instructions");
    const game::LevelMakerHandler& levels = c.session.levels;
    dialogTitle(ui, f, levelTitle(levels));
    // A level without instructions gets a general sentence. The returned end of the text places
    // the star line, so longer instructions push it down.
    const float bottom = paragraph(
        ui, screen.insText.empty() ? "Make every labelled part pass." : screen.insText,
        f.panel.x + ui.px(24), f.panel.y + ui.px(64), f.panel.w - ui.px(48), 16, palette::kText);
    // What the stars are for, so a player can aim for all three from the first start.
    std::string stars = "\u2605 Stars: solve it, at the first start";
    const std::string goal = levels.currentLevel ? game::starGoalText(*levels.currentLevel) : "";
    // Without a star goal the sentence simply ends; otherwise the goal is added as the last
    // condition.
    stars += goal.empty() ? "." : ", " + goal + ".";
    paragraph(ui, stars, f.panel.x + ui.px(24), bottom + ui.px(10), f.panel.w - ui.px(48), 14,
              palette::kStar);
    // The button labelled "Start" is the dialog's own cancelButton.
    buttonRow(ui, f, {{"instructions.close", "Start", &screen.cancelButton, palette::kGo}},
              screen.state() != game::DialogState::Hiding);
}

void layoutLevelInfo(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::LevelInfoScreen& info = c.session.levelInfoScreen;
    const DialogFrame f = dialogFrame(c, info, 600, 380, "levelInfo");
    dialogTitle(ui, f, "Level details");
    const bool open = info.state() != game::DialogState::Hiding;
    const float left = f.panel.x + ui.px(24), inner = f.panel.w - ui.px(48);
    game::LevelInfoScreen* d = &info;
    // Shared by both text fields: the first action clicks Save and the second clicks Close, so the
    // keyboard takes the same path as the buttons.
    const TextInputActions confirm{[d] { d->saveButton.click(); },
                                   [d] { d->cancelButton.click(); }};
    // A level of My Levels has no number: it stands on its own.
    if (!info.ownLevel()) {
        // A numbered level gets the number field and Load; the other branch uses the same strip
        // for a hint. Everything below sits at fixed offsets and does not move between the two.
        ui.label("Number", left, f.panel.y + ui.px(60), 14, palette::kTextDim);
        textInputField(c, {left + ui.px(110), f.panel.y + ui.px(52), ui.px(120), ui.target(38)},
                       info.levelNo, "levelInfo.number", confirm, 1);
        ui.textButton(
            {left + ui.px(244), f.panel.y + ui.px(52), ui.px(110), ui.target(38)}, "Load",
            palette::kButton, 1, "levelInfo.load", [d] { d->loadLevelButton.click(); }, open, 14);
    } else {
        paragraph(ui,
                  "Fixed components: the player gets your circuit as built and only changes "
                  "values. Switch mode: the player flips switches while it runs.",
                  left, f.panel.y + ui.px(52), inner, 13, palette::kTextDim);
    }
    ui.label("Instructions", left, f.panel.y + ui.px(110), 14, palette::kTextDim);
    textInputField(c, {left, f.panel.y + ui.px(132), inner, ui.target(40)}, info.instructions,
                   "levelInfo.instructions", confirm, 1);
    // Two equal halves with a gap of 12: an inner width of 552 gives 270 each.
    const float tw = (inner - ui.px(12)) * 0.5f;
    toggleButton(ui, {left, f.panel.y + ui.px(188), tw, ui.target(38)},
                 info.elementsFixedModeToggle, "Fixed components", "levelInfo.fixed", open);
    toggleButton(ui, {left + tw + ui.px(12), f.panel.y + ui.px(188), tw, ui.target(38)},
                 info.switchModeToggle, "Switch mode", "levelInfo.switch", open);
    buttonRow(ui, f,
              {{"levelInfo.save", "Save level", &info.saveButton, palette::kGo},
               {"levelInfo.share", "Share", &info.shareButton, palette::kGo},
               {"levelInfo.cancel", "Close", &info.cancelButton, palette::kButton}},
              open);
}

void layoutCriterion(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::ElementLevelConfigScreen& dialog = c.session.levelConfigScreen;
    // Runs before anything is laid out, so the switches and fields below show the dialog's state
    // after the typed text was taken in.
    dialog.applyTypedText();
    const DialogFrame f = dialogFrame(c, dialog, 600, 430, "criterion");
    dialogTitle(ui, f, "Component criterion");
    const bool open = dialog.state() != game::DialogState::Hiding;
    const float left = f.panel.x + ui.px(24), inner = f.panel.w - ui.px(48);
    game::ElementLevelConfigScreen* d = &dialog;
    const TextInputActions confirm{[d] { d->saveButton.click(); },
                                   [d] { d->cancelButton.click(); }};
    ui.label("Level id", left, f.panel.y + ui.px(62), 14, palette::kTextDim);
    textInputField(c, {left + ui.px(110), f.panel.y + ui.px(54), inner - ui.px(110), ui.target(38)},
                   dialog.elementId, "criterion.id", confirm, 1);
    using Field = game::ElementLevelConfigScreen::NumberField;
    // One row of the form: the switch for a limit, and the low and high fields that belong to it.
    // Fields are kept as enum values and turned into inputs by numberInput when the row is laid
    // out.
    struct Window {
        game::Toggle* toggle;
        const char* text;
        const char* name;
        Field low, high;
        const char* lowName;
        const char* highName;
    };
    const Window windows[] = {
        {&dialog.useVoltageCutoff, "Voltage (V)", "criterion.voltage", Field::MinVoltage,
         Field::MaxVoltage, "criterion.minVoltage", "criterion.maxVoltage"},
        {&dialog.useCurrentCutOff, "Current (A)", "criterion.current", Field::MinCurrent,
         Field::MaxCurrent, "criterion.minCurrent", "criterion.maxCurrent"},
    };
    float y = f.panel.y + ui.px(110);
    // With an inner width of 552 this is 166. The low field then covers 212 to 372 and the high
    // one 384 to 544, measured from the left margin, which leaves 12 between them.
    const float fieldW = (inner - ui.px(220)) * 0.5f;
    for (const Window& w : windows) {
        toggleButton(ui, {left, y, ui.px(200), ui.target(38)}, *w.toggle, w.text, w.name, open);
        textInputField(c, {left + ui.px(212), y, fieldW - ui.px(6), ui.target(38)},
                       dialog.numberInput(w.low), w.lowName, confirm, 1);
        textInputField(c, {left + ui.px(218) + fieldW, y, fieldW - ui.px(6), ui.target(38)},
                       dialog.numberInput(w.high), w.highName, confirm, 1);
        // The LED switch and the notes are placed from y and move down with each row, but the
        // panel's height of 430 is fixed, so another row needs a taller dialog.
        y += ui.px(54);
    }
    toggleButton(ui, {left, y, ui.px(200), ui.target(38)}, dialog.checkForOnState, "LED lit",
                 "criterion.lit", open);
    ui.label("Min and max, both included; the first switch that is on decides.", left,
             y + ui.px(54), 13, palette::kTextDim);
    // The last run's readings are where the offered windows came from.
    if (const auto& reading = dialog.offeredReading) {
        // Shown only when a reading is on offer; a criterion without one has no such line.
        ui.label("Last test run: " + game::voltageText(reading->voltage) + ", " +
                     game::currentText(reading->current) +
                     ". Windows of \u00b110% around it are filled in.",
                 left, y + ui.px(76), 13, palette::kTextDim);
    }
    buttonRow(ui, f,
              {{"criterion.save", "Save", &dialog.saveButton, palette::kGo},
               {"criterion.cancel", "Cancel", &dialog.cancelButton, palette::kButton}},
              open);
}

namespace {

// Along the bottom, between the corners' buttons and above the advert strip: after a start that
// missed, each missed goal with its reading and target; after a pass whose dialog the player
// closed, the way back to it.
void layoutGoalCard(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::GameSession& session = c.session;
    const game::LevelMakerHandler& levels = session.levels;
    // The card is centred in the window, so its width is twice the distance from the centre to the
    // simulate button, less 12 units of clearance a side. In a window 800 wide with the button at
    // 640 that is 1280 - 800 - 24 = 456, and the card ends at 628. Without the button it only
    // keeps 16 from each edge.
    const UiArea* simulate = ui.hits.find("simulate");
    const float width = std::min(ui.px(560), simulate ? 2 * simulate->rect.x - c.width() - ui.px(24)
                                                      : c.width() - ui.px(32));
    const UiArea* banner = ui.hits.find("ad.banner");
    // Stands on the advert strip when one is registered, else on the window's bottom edge.
    const float bottom = (banner ? banner->rect.y : c.height()) - ui.px(12);
    const float x = (c.width() - width) * 0.5f;
    game::LevelStatusScreen& status = session.levelStatusScreen;
    // No verdict yet counts as not passed here. After a pass that can be reopened only this button
    // is shown, never the card.
    if (levels.passed().value_or(false) && status.reopenable()) {
        const float bh = ui.target(40);
        game::Button* reopen = &status.reopenButton;
        ui.textButton(
            {x + width * 0.2f, bottom - bh, width * 0.6f, bh}, "Level complete: see your stars",
            palette::kGo, 1, "status.reopen", [reopen] { reopen->click(); }, true, 15);
        return;
    }
    // passed() is an optional: an empty one also differs from false, so this returns for "no
    // verdict" as well as for a pass, and only a definite miss goes on.
    if (levels.passed() != false || levels.validating()) return;
    std::vector<std::string> missed;
    for (const game::GoalLine& goal : levels.goalLines())
        if (!goal.passed) missed.push_back(goal.text);
    if (missed.empty()) return;
    // The size used for wrapping and line spacing must stay the 15 that the labels below are drawn
    // with, or lines would overrun the card.
    const int size = ui.fontSize(15);
    std::vector<std::string> lines{engine::translate("Not yet:")};
    for (const std::string& text : missed) {
        // A long goal may take several lines; 32 units are the card's two side margins of 16.
        for (std::string& line : wrapText(ui.text, text, size, width - ui.px(32)))
            lines.push_back(std::move(line));
    }
    const float spacing = lineSpacing(size);
    // The card's lower edge is fixed and its height follows the line count, so more missed goals
    // make it grow upwards.
    const float height = spacing * static_cast<float>(lines.size()) + ui.px(20);
    const SDL_FRect card{x, bottom - height, width, height};
    ui.panel(card, palette::kPanel, 0.95f);
    float y = card.y + ui.px(10);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui.shownLabel(lines[i], x + ui.px(16), y, 15,
                      i == 0 ? palette::kText : palette::kMissedGoal);
        y += spacing;
    }
}

}  // namespace

// Returns the space it took, for the caller to lay out around: top is the upper edge of the
// editor's button row, or the window height when there is no such row, and label stays empty
// unless a level is being played.
LevelBar layoutLevelBar(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::GameSession& session = c.session;
    const game::LevelMakerHandler& levels = session.levels;
    const float margin = ui.px(12);
    const float y = c.height() - margin - ui.px(130);
    LevelBar bar{c.height(), {}};
    if (levels.enableLevelMode && levels.currentLevel) {
        // The centre of a column 84 units wide whose right edge keeps the margin, hence the 42
        // here and in the label's rectangle.
        const float x = c.width() - margin - ui.px(42);
        // Laid out without drawing too, where the text's width is not measured: the widest
        // label the column above the simulate button holds.
        bar.label = {x - ui.px(42), y, ui.px(84), ui.px(40)};
        const std::string text = levelTitle(levels);
        ui.label(text, x, y, 16, palette::kText, TextAlign::Center);
        // Needs a verdict that is false; before any verdict nothing is written under the title.
        if (const auto passed = levels.passed(); passed && !*passed) {
            // Clear of the attempts badge on the simulate button's corner below it.
            ui.label("not yet", x, y + ui.px(19), 12, kFailed, TextAlign::Center);
        }
        layoutGoalCard(c);
    }
    // A level of My Levels being made has its own buttons there.
    if (!session.toolbox.levelEditorButtonsActive || session.myLevels.editing()) return bar;
    game::ToolBoxController& toolbox = session.toolbox;
    const DialogButton buttons[] = {
        {"toolbox.saveLevel", "Save level", &toolbox.saveLevelButton, palette::kGo},
        {"toolbox.loadLevel", "Level...", &toolbox.loadLevelButton, palette::kButton},
        {"toolbox.loadLevelCircuit", "Rebuild", &toolbox.loadLevelCircuitButton, palette::kButton},
    };
    // The row runs left to right from the margin and ends at 12 + 3 * 110 + 2 * 8 = 358 units. An
    // advert strip that begins left of that makes the row move above it.
    const float bw = ui.px(110), bh = ui.target(36);
    const float gap = ui.px(8);
    float bx = margin;
    float by = c.height() - margin - bh;
    // A window too narrow for the row beside the advert strip puts the row above it.
    const UiArea* banner = ui.hits.find("ad.banner");
    if (banner && banner->rect.x < margin + 3 * bw + 2 * gap) by = banner->rect.y - margin - bh;
    for (const DialogButton& b : buttons) {
        // Copied out because the array of buttons is local and ends with this call, while the
        // closure is handed to the UI.
        game::Button* button = b.button;
        ui.textButton(
            {bx, by, bw, bh}, b.text, b.fill, 1, b.name, [button] { button->click(); }, true, 13);
        bx += bw + gap;
    }
    // Set after the possible move above the strip, so it reports where the row really is.
    bar.top = by;
    return bar;
}

}  // namespace frontend
