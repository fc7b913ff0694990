/*
 * Decides which screens are on show and in what order, and lays out the board screen itself. Three
 * tables hold the screens: those under the dialogs, one entry for each dialog, and those above.
 * shownScreens() joins them bottom first, asking the outer tables' predicates but taking dialogs
 * from the session's stack, and topScreen() is the last of that list. The entries hold plain
 * function pointers and no state, so what is shown follows from the session alone at each call.
 */
#include "frontend/screens.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "frontend/advert_painter.h"
#include "frontend/clear_area.h"
#include "frontend/dialog_frame.h"
#include "frontend/level_painter.h"
#include "frontend/menu_painter.h"
#include "frontend/my_levels_painter.h"
#include "frontend/overlay_painter.h"
#include "frontend/palette.h"
#include "frontend/settings_painter.h"
#include "frontend/shell_painter.h"
#include "frontend/toolbox_painter.h"
#include "frontend/touch_controls_painter.h"

namespace frontend {
namespace {

// The order matters: the scan below reads the areas that the earlier calls have put in ui.hits, so
// a control that should narrow the camera's clear area has to be laid out before the loop.
void layoutBoard(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::GameSession& session = c.session;
    const SDL_FRect toolBar = layoutToolbox(ui, session.toolbox, c.transform);
    layoutTouchControls(ui, session.router, c.transform);
    const float bannerHeight = layoutAdvertBanner(ui, session.houseAds, c.transform);
    drawReadout(ui, session.valueText, c.transform);
    const LevelBar levelBar = layoutLevelBar(c);
    const float barTop = std::min(levelBar.top, layoutAuthorBar(c));
    // Every control so far stands over the board; the tools count where they rest. The zoom
    // slider only shows while the move-screen button is held, when the board takes no edits.
    std::vector<SDL_FRect> controls{toolBar, levelBar.label};
    for (const UiArea& area : ui.hits.areas())
        if (!area.name.starts_with("tool.")) controls.push_back(area.rect);
    // Taken before the picker and the menus are laid out, so opening one of them does not shift
    // the area the camera frames into.
    c.view.boardClearArea = clearOfControls({0, 0, c.width(), c.height()}, controls);
    // A first look at an empty board says where to begin, between the corners' buttons.
    if (session.controller.elementsParent().elements.empty() && !session.loading.active()) {
        const std::string hint =
            "Add a battery and a part with +, join their ends with wires, then press the green "
            "button";
        // As far in from each side as the simulate button stands from the right.
        const UiArea* simulate = ui.hits.find("simulate");
        // The text is centred, so its width is what lies between the button's left edge and that
        // edge mirrored. With a 1280 wide window, the button at x 1180 and scale 1, that is 2 *
        // 1180 - 1280 - 24 = 1056, which leaves 12 pixels free at each end.
        const float width = simulate ? 2 * simulate->rect.x - c.width() - ui.px(24) : c.width();
        const int size = ui.fontSize(15);
        const float lines = static_cast<float>(wrapText(ui.text, hint, size, width).size());
        // Whichever reaches higher, the banner or the lower bars, sets the limit, since y grows
        // downwards. The last line starts here and the first one lines - 1 spacings above it, so a
        // hint that wraps grows upwards, away from the bars.
        const float bottom = std::min(c.height() - bannerHeight, barTop) - ui.px(40);
        paragraph(ui, hint, c.width() * 0.5f, bottom - (lines - 1) * lineSpacing(size), width, 15,
                  palette::kTextDim, TextAlign::Center);
    }
    // The picker and the component menus cover the whole board screen, so they come last.
    layoutPicker(ui, session.toolbox, c.transform);
    layoutMenus(ui, session, c.transform);
}

// Only files a request with the session's board intents; nothing on the board changes within this
// call.
void escapeBoard(game::GameSession& session) {
    session.boardIntents.request(game::BoardIntent::Back);
}

// Also true while just the loading canvas is up, so the advert layer is already on top before
// there is an advert to show.
bool advertShown(const game::GameSession& session) {
    return session.houseAds.shownAd() || session.adLoadingScreen.canvasActive;
}

void layoutAdvert(ScreenContext& c) {
    layoutAdvertCard(c.ui, c.session.houseAds, c.session.adLoadingScreen, c.transform);
}

// The screens under every dialog, bottom first.
constexpr ScreenEntry kBelowDialogs[] = {
    {"board", [](const game::GameSession&) { return true; }, layoutBoard, escapeBoard},
    {"home", [](const game::GameSession& s) { return s.mainMenu.shown(); }, layoutHome, nullptr},
    {"levels", [](const game::GameSession& s) { return s.levelList.panel.active; }, layoutLevelList,
     [](game::GameSession& s) { s.levelList.hide(); }},
};

// Each dialog by its id, in the order of DialogId, which is also the order they stack in.
struct DialogEntry {
    game::DialogId id;
    ScreenEntry screen;
};
// Escape clicks the dialog's own cancel button, so the key and the button take the same path.
// Status has no escape function, so the key does nothing there.
constexpr DialogEntry kDialogs[] = {
    {game::DialogId::Code,
     {"code", nullptr, layoutCodeDialog,
      [](game::GameSession& s) { s.codeScreen.cancelButton.click(); }}},
    {game::DialogId::MyLevels,
     {"myLevels", nullptr, layoutMyLevels,
      [](game::GameSession& s) { s.myLevelsScreen.cancelButton.click(); }}},
    {game::DialogId::LevelName,
     {"newLevel", nullptr, layoutMyLevelName,
      [](game::GameSession& s) { s.myLevelNameScreen.cancelButton.click(); }}},
    {game::DialogId::CircuitName,
     {"dialog", nullptr, layoutNameDialog,
      [](game::GameSession& s) { s.saveScreen.cancelButton.click(); }}},
    {game::DialogId::Circuits,
     {"circuits", nullptr, layoutCircuitList,
      [](game::GameSession& s) { s.loadScreen.cancelButton.click(); }}},
    {game::DialogId::Help,
     {"help", nullptr, layoutHelp,
      [](game::GameSession& s) { s.helpScreen.cancelButton.click(); }}},
    {game::DialogId::Settings,
     {"settings", nullptr, layoutSettings,
      [](game::GameSession& s) { s.settingsScreen.cancelButton.click(); }}},
    {game::DialogId::Instructions,
     {"instructions", nullptr, layoutInstructions,
      [](game::GameSession& s) { s.instructionScreen.cancelButton.click(); }}},
    {game::DialogId::LevelInfo,
     {"levelInfo", nullptr, layoutLevelInfo,
      [](game::GameSession& s) { s.levelInfoScreen.cancelButton.click(); }}},
    {game::DialogId::Criterion,
     {"criterion", nullptr, layoutCriterion,
      [](game::GameSession& s) { s.levelConfigScreen.cancelButton.click(); }}},
    {game::DialogId::Status, {"status", nullptr, layoutLevelStatus, nullptr}},
    {game::DialogId::Share,
     {"share", nullptr, layoutShareDialog,
      [](game::GameSession& s) { s.shareScreen.cancelButton.click(); }}},
};

// The screens over every dialog, bottom first.
constexpr ScreenEntry kAboveDialogs[] = {
    {"confirm", [](const game::GameSession& s) { return s.confirmDialog.active(); }, layoutConfirm,
     [](game::GameSession& s) { s.confirmDialog.chooseNegative(); }},
    // A full-screen advert covers everything; Escape is its close button.
    {"advert", advertShown, layoutAdvert,
     [](game::GameSession& s) { static_cast<void>(s.houseAds.closeShownAd()); }},
};

// The loop catches entries out of place: without Help, Settings would stand at index 5 with the
// value 6. The size check catches one missing at the end, which the loop alone would let through.
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < std::size(kDialogs); ++i)
        if (static_cast<std::size_t>(kDialogs[i].id) != i) return false;
    return std::size(kDialogs) == game::kDialogCount;
}
static_assert(inEnumerationOrder(), "one screen per DialogId, in enumeration order");

// Indexes by the enumerator's value without a search, which is sound only because of the assertion
// above.
const ScreenEntry& dialogScreen(game::DialogId id) {
    return kDialogs[static_cast<std::size_t>(id)].screen;
}

}  // namespace

// The pointers lead into the constant tables, so they stay valid after the vector is gone. Dialogs
// keep the order in which the session's stack lists them; their null predicate is not called.
std::vector<const ScreenEntry*> shownScreens(const game::GameSession& session) {
    std::vector<const ScreenEntry*> shown;
    for (const ScreenEntry& entry : kBelowDialogs)
        if (entry.shown(session)) shown.push_back(&entry);
    for (const game::Dialog* dialog : session.dialogs.open())
        shown.push_back(&dialogScreen(dialog->id()));
    for (const ScreenEntry& entry : kAboveDialogs)
        if (entry.shown(session)) shown.push_back(&entry);
    return shown;
}

// The board's predicate is always true, so the list has at least one entry and back() is valid.
const ScreenEntry& topScreen(const game::GameSession& session) {
    return *shownScreens(session).back();
}

}  // namespace frontend
