#pragma once
// The game's screens in stacking order, bottom first: the board, the home screen and the
// challenges list, then the open dialogs on their layers, then the question and the
// advert over everything. Each frame every shown screen lays out its controls; the last shown
// one is the top screen: the one Escape goes to and the one a script's ui dump names. A new
// screen is one entry in a table of screens.cpp and a layout function of its own; a new dialog
// is a game::DialogId and its entry in the dialogs' table.
#include <string>
#include <vector>

#include "frontend/screen_transform.h"
#include "frontend/text_editing.h"
#include "frontend/ui_kit.h"
#include "game/session/game_session.h"

namespace frontend {

// What the screens remember between frames that the core has no part in.
struct ShellView {
    std::size_t circuitListScroll = 0;  // the first row shown
    std::size_t myLevelsScroll = 0;     // the first row of My Levels shown
    // The window's pixels the board's controls leave free, for the camera to frame into.
    SDL_FRect boardClearArea{};
};

// What a screen's layout may use besides the session.
struct ScreenContext {
    UiKit& ui;
    game::GameSession& session;
    const ScreenTransform& transform;
    TextEditing& editing;
    ShellView& view;
    double time;  // game seconds, for the caret's blink
    float width() const { return static_cast<float>(transform.pixelWidth()); }
    float height() const { return static_cast<float>(transform.pixelHeight()); }
};

struct ScreenEntry {
    const char* name;
    // Null for a dialog: it is shown while it stands in the session's dialog stack.
    bool (*shown)(const game::GameSession&);
    void (*layout)(ScreenContext&);
    // Escape while this is the top screen; the game ignores the key when this is null.
    void (*escape)(game::GameSession&);
};

std::vector<const ScreenEntry*> shownScreens(const game::GameSession& session);
const ScreenEntry& topScreen(const game::GameSession& session);

}  // namespace frontend
