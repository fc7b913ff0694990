#pragma once
// The My Levels list: one row per level of the player's own, in the order they were made,
// each saying whether its author has passed it (so it can be shared). The rows' buttons act on
// the level by its name; the list is rebuilt from the record whenever it changes.
#include <string>
#include <vector>

#include "game/dialogs/dialog.h"

namespace game {

struct MyLevelRow {
    std::string name;
    bool solved = false;  // passed by its author as it stands: it can be shared
};

class MyLevelsScreen final : public Dialog {
  public:
    MyLevelsScreen(engine::Scene& scene, DialogStack& stack)
        : Dialog(scene, stack, DialogId::MyLevels) {}

    void show(std::vector<MyLevelRow> rows);
    void refresh(std::vector<MyLevelRow> rows) { rows_ = std::move(rows); }
    const std::vector<MyLevelRow>& rows() const { return rows_; }

  protected:
    void onSlidOut() override { rows_.clear(); }

  private:
    std::vector<MyLevelRow> rows_;
};

}  // namespace game
