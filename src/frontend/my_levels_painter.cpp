/*
 * Lays out the player's own levels as a scrolling list of rows with buttons, the dialog that names
 * a new level, and the bar over the board while one is being made. Button presses go to the
 * session's MyLevels through small tables of captureless functions, and the screens' state is read
 * afresh on each call. The list's scroll position lives in the view and is clamped here. The bar
 * looks up the advert strip's area, so the strip must be laid out first.
 */
#include "frontend/my_levels_painter.h"

#include <algorithm>

#include "frontend/dialog_frame.h"
#include "frontend/palette.h"

namespace frontend {
namespace {

constexpr engine::Color kDanger{0.62f, 0.2f, 0.2f, 1};

}  // namespace

// Rows take the space between the title and a 76-unit footer, which holds the counter, Close and
// New level. With no rows the hint stands in their place, the row loop does nothing and the scroll
// position falls back to 0.
void layoutMyLevels(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::MyLevelsScreen& list = c.session.myLevelsScreen;
    game::MyLevels* levels = &c.session.myLevels;
    const DialogFrame f = dialogFrame(c, list, 680, listDesignHeight(c, 500), "myLevels");
    dialogTitle(ui, f, "My Levels");
    // False once the dialog is on its way out; the row buttons, Close and New level are all given
    // it.
    const bool open = list.state() != game::DialogState::Hiding;
    const float buttonH = ui.target(36), rowH = buttonH + ui.px(30), gap = ui.px(6);
    const float left = f.panel.x + ui.px(20), right = f.panel.x + f.panel.w - ui.px(20);
    const float listTop = f.panel.y + ui.px(56);
    const float listBottom = f.panel.y + f.panel.h - ui.px(76);
    const auto& rows = list.rows();
    if (rows.empty()) {
        paragraph(ui,
                  "Make a puzzle of your own: build it, give its parts goals, pass it yourself, "
                  "then share its code.",
                  f.panel.x + f.panel.w * 0.5f, listTop + ui.px(30), f.panel.w - ui.px(60), 15,
                  palette::kTextDim, TextAlign::Center);
    }
    // The last row needs no gap below it, so one gap is added before dividing. With 368 pixels of
    // list, rows of 66 and gaps of 6, 374 / 72 gives 5 rows. The floor of 1 keeps a tiny or
    // negative height from becoming a zero or invalid count.
    const std::size_t fits =
        static_cast<std::size_t>(std::max(1.0f, (listBottom - listTop + gap) / (rowH + gap)));
    // Stops where the last page is still full: 12 rows with 5 fitting allow at most 7. Sizes are
    // unsigned, so the comparison must come before the subtraction.
    const std::size_t first =
        std::min(c.view.myLevelsScroll, rows.size() > fits ? rows.size() - fits : 0);
    // Written back so that scrolling past the end doesn't pile up and have to be undone before the
    // list moves again.
    c.view.myLevelsScroll = first;
    float y = listTop;
    struct RowButton {
        const char* role = nullptr;
        const char* text = nullptr;
        engine::Color fill;
        void (*act)(game::MyLevels&, const std::string&) = nullptr;
    };
    // Listed from right to left as they appear in a row: Delete is outermost and Edit lies nearest
    // the name.
    static constexpr RowButton kButtons[] = {
        {"delete", "Delete", kDanger,
         [](game::MyLevels& l, const std::string& n) { l.askToDelete(n); }},
        {"share", "Share", palette::kGo,
         [](game::MyLevels& l, const std::string& n) { static_cast<void>(l.share(n)); }},
        {"test", "Test", palette::kButton,
         [](game::MyLevels& l, const std::string& n) { static_cast<void>(l.test(n)); }},
        {"edit", "Edit", palette::kButton,
         [](game::MyLevels& l, const std::string& n) { static_cast<void>(l.edit(n)); }},
    };
    constexpr float kButtonCount = std::size(kButtons);
    for (std::size_t i = first; i < rows.size() && i < first + fits; ++i) {
        const game::MyLevelRow& row = rows[i];
        const SDL_FRect rect{left, y, right - left, rowH};
        ui.panel(rect, palette::kButton, 1);
        // The four buttons with their gaps take at most 62% of the row, leaving the rest to the
        // name. At one pixel per unit, a 640-wide row caps them at 86, while a 480-wide row gives
        // 297.6 / 4 - 6 = 68.4.
        const float bw = std::min(ui.px(86), (rect.w * 0.62f) / kButtonCount - ui.px(6));
        const float nameWidth = rect.w - kButtonCount * (bw + ui.px(6)) - ui.px(24);
        // The name as its author typed it, in every language.
        ui.shownLabel(fitText(ui.text, row.name, ui.fontSize(16), nameWidth), rect.x + ui.px(14),
                      rect.y + ui.px(8), 16, palette::kText);
        ui.label(row.solved ? "\u2713 Passed: ready to share" : "Not passed yet",
                 rect.x + ui.px(14), rect.y + ui.px(34), 13,
                 row.solved ? palette::kGo : palette::kTextDim);
        float x = rect.x + rect.w - ui.px(5);
        for (const RowButton& b : kButtons) {
            x -= bw;
            // The callback keeps its own copy of the name instead of a reference into the rows,
            // which an action such as deleting may change. The name also tells apart the areas of
            // equal buttons in different rows.
            const std::string name = row.name;
            const auto act = b.act;
            ui.textButton(
                {x, rect.y + (rowH - buttonH) * 0.5f, bw, buttonH}, b.text, b.fill, 1,
                std::string("myLevels.") + b.role + "." + name,
                [levels, name, act] { act(*levels, name); }, open, 14);
            x -= ui.px(6);
        }
        y += rowH + gap;
    }
    // Counts from one for the reader: first = 3 with 5 of 12 rows fitting shows "4-8 of 12".
    if (rows.size() > fits) {
        ui.label(std::to_string(first + 1) + "-" +
                     std::to_string(std::min(rows.size(), first + fits)) + " of " +
                     std::to_string(rows.size()) + "  (scroll for more)",
                 left, listBottom + ui.px(8), 13, palette::kTextDim);
    }
    const float bw = ui.px(160), bh = ui.target(42);
    const float by = f.panel.y + f.panel.h - bh - ui.px(18);
    game::MyLevelsScreen* l = &list;
    ui.textButton(
        {f.panel.x + f.panel.w - ui.px(20) - bw, by, bw, bh}, "Close", palette::kButton, 1,
        "myLevels.close", [l] { l->hide(); }, open);
    ui.textButton(
        {f.panel.x + f.panel.w - ui.px(30) - 2 * bw, by, bw, bh}, "New level", palette::kGo, 1,
        "myLevels.new", [levels] { levels->askForNewLevel(); }, open);
}

void layoutMyLevelName(ScreenContext& c) {
    layoutTextFieldDialog(c, c.session.myLevelNameScreen,
                          {.designWidth = 520,
                           .designHeight = 230,
                           .name = "newLevel",
                           .title = "New level",
                           .prompt = "Name your level",
                           .inputName = "newLevel.input",
                           .confirmLabel = "Create",
                           .confirmName = "newLevel.confirm",
                           .cancelLabel = "Cancel",
                           .cancelName = "newLevel.cancel"});
}

// Outside editing it returns before openLevel() is dereferenced; the code below relies on a level
// being open whenever editing() is true. The result lies 28 units above the buttons, so it also
// clears the name drawn 24 above them.
float layoutAuthorBar(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::MyLevels* levels = &c.session.myLevels;
    if (!levels->editing()) return c.height();
    struct BarButton {
        const char* name = nullptr;
        const char* text = nullptr;
        engine::Color fill;
        void (*act)(game::MyLevels&) = nullptr;
    };
    static constexpr BarButton kButtons[] = {
        {"myLevel.save", "Save level", palette::kGo,
         [](game::MyLevels& l) { static_cast<void>(l.saveBoard()); }},
        {"myLevel.details", "Details", palette::kButton,
         [](game::MyLevels& l) { l.showDetails(); }},
        {"myLevel.test", "Test", palette::kGo,
         [](game::MyLevels& l) { static_cast<void>(l.test(*l.openLevel())); }},
    };
    const float margin = ui.px(12), bw = ui.px(110), bh = ui.target(36), gap = ui.px(8);
    float by = c.height() - margin - bh;
    // A window too narrow for the row beside the advert strip puts the row above it.
    const UiArea* banner = ui.hits.find("ad.banner");
    // At one pixel per unit the row ends at 12 + 3 * 110 + 2 * 8 = 358, so a strip starting left
    // of that lifts it.
    if (banner && banner->rect.x < margin + 3 * bw + 2 * gap) by = banner->rect.y - margin - bh;
    const float nameX =
        margin +
        static_cast<float>(ui.label("Making:", margin, by - ui.px(24), 14, palette::kText)) +
        ui.px(6);
    // The name starts after the measured width of "Making:" and is cut to end within the row of
    // buttons.
    ui.shownLabel(fitText(ui.text, *levels->openLevel(), ui.fontSize(14), margin + 3 * bw - nameX),
                  nameX, by - ui.px(24), 14, palette::kText);
    float bx = margin;
    for (const BarButton& b : kButtons) {
        const auto act = b.act;
        ui.textButton(
            {bx, by, bw, bh}, b.text, b.fill, 1, b.name, [levels, act] { act(*levels); }, true, 13);
        bx += bw + gap;
    }
    return by - ui.px(28);
}

}  // namespace frontend
