/*
 * Opens the list dialog, then fills it with the given rows.
 */
#include "game/authoring/my_levels_screen.h"

namespace game {

void MyLevelsScreen::show(std::vector<MyLevelRow> rows) {
    open();
    rows_ = std::move(rows);
}

}  // namespace game
