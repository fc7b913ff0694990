#pragma once
// What the player asks of the board by a key, in the game's words. The front end turns its keys
// into these; the board decides whether one applies now, so the same rules hold for every
// device and for scripts.
#include <cstddef>
#include <cstdint>

namespace game {

class LedMenu;
class ResistanceMenu;
class RotateMenu;
class ToolBoxController;
class touchController;

enum class BoardIntent : std::uint8_t {
    Undo,
    Redo,
    Save,
    ToggleSimulation,
    // Closes the open menu or picker, else lets go of what the pointer holds, else puts the add
    // tool's part away, else goes home.
    Back,
};

class BoardIntents {
  public:
    struct Parts {
        ToolBoxController& toolbox;
        ResistanceMenu& resistanceMenu;
        LedMenu& ledMenu;
        RotateMenu& rotateMenu;
        touchController& router;
    };
    explicit BoardIntents(Parts parts) : parts_(parts) {}

    // Answers whether the intent was taken; an open settings menu takes only Back.
    bool request(BoardIntent intent);
    // The tool at that place of the bar, the first at 0. Only ever chooses it (the add tool
    // opens its picker again), and only while the bar is in view.
    bool chooseTool(std::size_t place);

    // A part's settings menu is open: it covers the tool bar, whose keys wait until it closes.
    bool settingsMenuOpen() const;
    bool simulating() const;

  private:
    bool closePanel();
    bool back();

    Parts parts_;
};

}  // namespace game
