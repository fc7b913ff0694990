/*
 * Lays out the home screen, the dialog that names a circuit, the list of saved circuits and the
 * confirmation question. Each function reads its part of the session, places controls through the
 * UiKit and gives each button a handler that acts on the session's own objects. The home screen
 * and the question fade by an alpha taken from the session, and their buttons work only in the
 * right phase of it. Between frames just the list's scroll position is kept, in the ShellView.
 */
#include "frontend/shell_painter.h"

#include <algorithm>

#include "frontend/component_art.h"
#include "frontend/dialog_frame.h"
#include "frontend/mini_camera.h"
#include "frontend/palette.h"
#include "frontend/platform.h"

namespace frontend {
namespace {

constexpr engine::Color kDanger{0.62f, 0.2f, 0.2f, 1};

// A component drawn as on the board, inside an interface rectangle.
void picture(UiKit& ui, const ScreenTransform& transform, const SDL_FRect& rect,
             game::ElementType type, float blocksAcross, const ComponentLook& look = {}) {
    // Only the drawing pass needs the art; a layout that does not draw has no control to place
    // here.
    if (!ui.drawing) return;
    const engine::OrthoCamera camera = miniCamera(rect, blocksAcross, transform);
    // The drawing target wants a queue for labels. This one is dropped on return, so any text the
    // component queues does not appear in the picture.
    std::vector<QueuedLabel> ignored;
    DrawTarget target{ui.batch, ui.sprites, transform, camera, ignored};
    ElementCanvas canvas(target, {0, 0, 0}, 0, 1.0f);
    drawComponent(canvas, type, look);
}

// The top of the title; the picture row and the buttons follow it at fixed distances.
float homeTop(const UiKit& ui, float windowHeight) {
    // In a window 720 pixels high, at scale 1, this is 86.4; the other arm keeps a margin of 24
    // units above the title.
    return std::max(ui.px(24), windowHeight * 0.12f);
}
// In design units, so they go through ui.px() before use. The notification slot and the home
// screen share them and stay aligned that way.
constexpr float kPictureRow = 92, kPictureSize = 90;

}  // namespace

// Hands out the very row the pictures stand in, which works because layoutHome() leaves them out
// while a notification is active. At 720 pixels high the row starts at 178.4 and is 90 tall.
NotificationSlot homeNotificationSlot(const UiKit& ui, float windowHeight) {
    return {homeTop(ui, windowHeight) + ui.px(kPictureRow), ui.px(kPictureSize)};
}

void layoutHome(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::MainMenu& menu = c.session.mainMenu;
    const float a = menu.mainMenuCanvas.alpha;
    ui.cover("home", c.width(), c.height(), 0);
    // Goes straight to the batch and so checks the drawing flag itself. The cover above adds no
    // shade of its own, as this fill is the whole background.
    if (ui.drawing) ui.batch.rect({0, 0, c.width(), c.height()}, toSdl({0.06f, 0.07f, 0.09f, a}));
    const float cx = c.width() * 0.5f;
    const float top = homeTop(ui, c.height());
    ui.label("Voltwork", cx, top, 46, palette::withAlpha(palette::kText, a), TextAlign::Center);
    ui.label("Build circuits, switch them on, watch the electrons run", cx, top + ui.px(62), 16,
             palette::withAlpha(palette::kTextDim, a), TextAlign::Center);

    // A lit LED beside its battery, so the first screen already shows what the game is about.
    const float art = ui.px(kPictureSize);
    ComponentLook lit;
    lit.tint = {1, 0.25f, 0.2f, 1};
    lit.glow = a;
    // picture() takes no alpha, so the art cannot fade with the text; it appears once the screen
    // is more than half opaque. Only the LED's glow follows the fade.
    if (a > 0.5f && !c.session.notificationScreen.active()) {
        // The two stand mirrored about the centre: with art 90 wide the battery covers 144 to 54
        // left of it and the LED 54 to 144 right.
        picture(ui, c.transform, {cx - art * 1.6f, top + ui.px(kPictureRow), art, art},
                game::ElementType::BATTERY_9V, 2.2f);
        picture(ui, c.transform, {cx + art * 0.6f, top + ui.px(kPictureRow), art, art},
                game::ElementType::LED, 2.2f, lit);
    }

    // From here on come the controls, the gear and the update button included; without the panel
    // only the title and the art remain.
    if (!menu.dialogPanelActive) return;
    struct Entry {
        const char* name = nullptr;
        const char* text = nullptr;
        game::Button* button = nullptr;
        engine::Color fill;
        bool about = false;  // opens the help dialog on its about page
    };
    // About shares the help button with Help and differs only in its flag, which makes the handler
    // choose the page.
    const Entry entries[] = {
        {"home.newCircuit", "New Circuit", &menu.newCircuitButton, palette::kGo},
        {"home.loadCircuit", "Load Circuit", &menu.loadCircuitButton, palette::kButton},
        {"home.challenges", "Challenges", &menu.challengesButton, palette::kButton},
        {"home.myLevels", "My Levels", &menu.myLevelsButton, palette::kButton},
        {"home.help", "Help", &menu.helpButton, palette::kButton},
        // A page cannot be quit; in its place, what the page links in.
        kInBrowser ? Entry{"home.about", "About", &menu.helpButton, palette::kButton, true}
                   : Entry{"home.quit", "Quit", &menu.quitButton, palette::kButton},
    };
    const float bw = ui.px(260), bh = ui.px(48), gap = ui.px(10);
    float y = top + ui.px(200);
    // A short window squeezes the column rather than pushing Quit off the bottom.
    const float room = c.height() - y - ui.px(16);
    // At 720 pixels high the room is 720 - 286.4 - 16 = 417.6, or 69.6 an entry, so the full step
    // of 58 holds. With a room of 300 the step would be 50 and the buttons 46 high, since they
    // stay at least 4 units shorter than the step.
    const float step = std::min(bh + gap, room / static_cast<float>(std::size(entries)));
    game::HelpScreen* help = &c.session.helpScreen;
    for (const Entry& e : entries) {
        game::Button* button = e.button;
        // The handler copies the pointers and the flag because entries is a local array and would
        // be gone if the click is handled after this function returns.
        ui.textButton(
            {cx - bw * 0.5f, y, bw, std::min(bh, step - ui.px(4))}, e.text, e.fill, a, e.name,
            [button, help, about = e.about] {
                button->click();
                // The help screen keeps its page between visits. After a look at About, any other
                // button here turns it back to Controls, so Help does not open on About again; a
                // page other than About is left as it was.
                if (about) {
                    help->page = game::HelpPage::About;
                } else if (help->page == game::HelpPage::About) {
                    help->page = game::HelpPage::Controls;
                }
            },
            a > 0.99f, 18);
        y += step;
    }
    // The gear in the top-left corner opens the settings.
    const float gear = ui.target(44);
    game::SettingsScreen* settings = &c.session.settingsScreen;
    ui.textButton(
        {ui.px(16), ui.px(16), gear, gear}, "\xE2\x9A\x99", palette::kButton, a, "home.settings",
        [settings] { settings->show(); }, a > 0.99f, 24);
    // The cloud asks for a newer build: the button stays in the corner until pressed.
    if (c.session.cloudSync.updateAvailableShown()) {
        game::Button* update = &c.session.cloudSync.updateAvailableButton;
        // The 236 is the button's width of 220 plus the same margin of 16 that the gear has on its
        // side.
        ui.textButton(
            {c.width() - ui.px(236), ui.px(16), ui.px(220), ui.target(40)}, "Update available",
            palette::kGo, a, "home.update", [update] { update->click(); }, a > 0.99f, 15);
    }
}

// Supplies only sizes, texts and control names; layoutTextFieldDialog() does the layout and works
// on the session's save screen.
void layoutNameDialog(ScreenContext& c) {
    layoutTextFieldDialog(c, c.session.saveScreen,
                          {.designWidth = 520,
                           .designHeight = 230,
                           .name = "dialog",
                           .title = "New circuit",
                           .prompt = "Name your circuit",
                           .inputName = "dialog.input",
                           .confirmLabel = "Create",
                           .confirmName = "dialog.confirm",
                           .cancelLabel = "Cancel",
                           .cancelName = "dialog.cancel"});
}

void layoutCircuitList(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::LoadScreen& list = c.session.loadScreen;
    const DialogFrame f = dialogFrame(c, list, 600, listDesignHeight(c, 480), "circuits");
    dialogTitle(ui, f, "Saved circuits");
    const bool open = list.state() != game::DialogState::Hiding;
    // A row is 10 units taller than its buttons, which sit 5 below its top and so end 5 above its
    // bottom.
    const float buttonH = ui.target(36), rowH = buttonH + ui.px(10), gap = ui.px(6);
    const float left = f.panel.x + ui.px(20), right = f.panel.x + f.panel.w - ui.px(20);
    const float listTop = f.panel.y + ui.px(56);
    const float listBottom = f.panel.y + f.panel.h - ui.px(76);
    if (list.rows().empty()) {
        ui.label("No saved circuits yet. Start one with New Circuit.", f.panel.x + f.panel.w * 0.5f,
                 listTop + ui.px(40), 15, palette::kTextDim, TextAlign::Center);
    }
    auto& rows = list.rows();
    // n rows need only n - 1 gaps, hence the extra gap in the sum. At scale 1 with a panel 480
    // high and buttons of 36, that is (348 + 6) / 52, so 6 rows. The floor of 1 keeps a row in a
    // tiny panel and keeps a negative height out of the unsigned cast.
    const std::size_t fits =
        static_cast<std::size_t>(std::max(1.0f, (listBottom - listTop + gap) / (rowH + gap)));
    // Stops at the last full page: with 10 rows of which 6 fit, a scroll of 20 becomes 4. The
    // comparison comes first because the unsigned subtraction would wrap round when there are
    // fewer rows than fit.
    const std::size_t first =
        std::min(c.view.circuitListScroll, rows.size() > fits ? rows.size() - fits : 0);
    // Written back so that scrolling past the end does not pile up and have to be undone, and so
    // that the position follows a list that has become shorter.
    c.view.circuitListScroll = first;
    float y = listTop;
    for (std::size_t i = first; i < rows.size() && i < first + fits; ++i) {
        // The handlers below hold this bare pointer, so it is good only while the list still owns
        // the row.
        game::ScrollButton* row = rows[i].get();
        const SDL_FRect rect{left, y, right - left, rowH};
        ui.panel(rect, palette::kButton, 1);
        const float bw = ui.px(86), bh = buttonH;
        // The 40 units are the 14 before the name, the 11 that the buttons take in margins, and 15
        // between the name and the Open button.
        const float nameWidth = rect.w - 2 * bw - ui.px(40);
        // The player's own name for the circuit, in no language.
        ui.shownLabel(fitText(ui.text, row->text, ui.fontSize(16), nameWidth), rect.x + ui.px(14),
                      rect.y + rowH * 0.5f - ui.px(10), 16, palette::kText);
        ui.textButton(
            {rect.x + rect.w - bw - ui.px(5), rect.y + ui.px(5), bw, bh}, "Delete", kDanger, 1,
            "circuits.delete." + row->circuitName, [row] { row->deleteButton.click(); }, open, 14);
        ui.textButton(
            {rect.x + rect.w - 2 * bw - ui.px(11), rect.y + ui.px(5), bw, bh}, "Open", palette::kGo,
            1, "circuits.open." + row->circuitName, [row] { row->loadButton.click(); }, open, 14);
        y += rowH + gap;
    }
    if (rows.size() > fits) {
        // Counted from one for the player: first 4 with 6 rows fitting out of 10 reads 5-10 of 10.
        const std::string shown = std::to_string(first + 1) + "-" +
                                  std::to_string(std::min(rows.size(), first + fits)) + " of " +
                                  std::to_string(rows.size()) + "  (scroll for more)";
        ui.label(shown, left, listBottom + ui.px(8), 13, palette::kTextDim);
    }
    game::LoadScreen* l = &list;
    const float bw = ui.px(140), bh = ui.target(42);
    ui.textButton(
        {f.panel.x + f.panel.w - ui.px(20) - bw, f.panel.y + f.panel.h - bh - ui.px(18), bw, bh},
        "Close", palette::kButton, 1, "circuits.close", [l] { l->cancelButton.click(); }, open);
}

// The panel's height follows from the wrapped message, so the text is measured before anything is
// placed. An empty alternative text selects the layout with two buttons instead of three.
void layoutConfirm(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::ConfirmDialog& dialog = c.session.confirmDialog;
    const game::ConfirmQuestion& q = dialog.question();
    const float a = dialog.alpha();
    ui.cover("confirm", c.width(), c.height(), 0.5f * a);
    const float pw = std::min(ui.px(520), c.width() - ui.px(16));
    const float textWidth = pw - ui.px(48);
    const int size = ui.fontSize(16);
    // An empty message still counts as one line. The count must use the same width and size as the
    // paragraph drawn below, or the text would not fit the panel made for it.
    const float lines = static_cast<float>(
        std::max<std::size_t>(1, wrapText(ui.text, q.message, size, textWidth).size()));
    // Of the 150 units, 58 lie above the message and 60 go to a button of 42 and its margin, which
    // leaves 32 between text and buttons.
    const float ph = ui.px(150) + lines * lineSpacing(size);
    const SDL_FRect panel{(c.width() - pw) * 0.5f, (c.height() - ph) * 0.5f, pw, ph};
    ui.panel(panel, palette::kPanel, a);
    ui.area(panel, "confirm.panel", {});
    ui.label(q.title, panel.x + pw * 0.5f, panel.y + ui.px(16), 20,
             palette::withAlpha(palette::kText, a), TextAlign::Center);
    paragraph(ui, q.message, panel.x + pw * 0.5f, panel.y + ui.px(58), textWidth, 16,
              palette::withAlpha(palette::kText, a), TextAlign::Center);
    // Once answered, the dialog may still be fading; its buttons are then disabled, so a second
    // press cannot give another answer.
    const bool open = !dialog.answered();
    const float bh = ui.target(42), by = panel.y + ph - bh - ui.px(18), gap = ui.px(16);
    game::ConfirmDialog* d = &dialog;
    // The pair meets at the panel's centre, half a gap to each side: no ends 8 units left of it
    // and yes starts 8 units right.
    if (q.alternativeButtonText.empty()) {
        const float bw = ui.px(150);
        ui.textButton(
            {panel.x + pw * 0.5f + gap * 0.5f, by, bw, bh}, q.positiveButtonText, q.buttonColor, a,
            "confirm.yes", [d] { d->choosePositive(); }, open);
        ui.textButton(
            {panel.x + pw * 0.5f - gap * 0.5f - bw, by, bw, bh}, q.negativeButtonText,
            palette::kButton, a, "confirm.no", [d] { d->chooseNegative(); }, open);
        return;
    }
    // Cancel, the answer that throws the work away, and the one that keeps it, left to right.
    const float bw = std::min(ui.px(150), (pw - ui.px(32) - 2 * gap) / 3);
    // Centres the three as a group. A panel of 520 keeps buttons of 150 and a side margin of 19;
    // one of 384 gives (384 - 64) / 3, about 107 each, and a margin of 16.
    const float left = panel.x + (pw - 3 * bw - 2 * gap) * 0.5f;
    ui.textButton(
        {left, by, bw, bh}, q.negativeButtonText, palette::kButton, a, "confirm.no",
        [d] { d->chooseNegative(); }, open);
    ui.textButton(
        {left + bw + gap, by, bw, bh}, q.positiveButtonText, q.buttonColor, a, "confirm.yes",
        [d] { d->choosePositive(); }, open);
    ui.textButton(
        {left + 2 * (bw + gap), by, bw, bh}, q.alternativeButtonText, palette::kGo, a,
        "confirm.save", [d] { d->chooseAlternative(); }, open);
}

}  // namespace frontend
