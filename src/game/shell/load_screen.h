#pragma once
// The list of saved circuits: one row per name, in the order given, each with an open and a
// delete button. It slides in and out as every dialog does; its rows live only while shown.
#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "game/dialogs/dialog.h"

namespace game {

// One row of the list.
class ScrollButton {
  public:
    void init(const std::string& name);

    Button loadButton, deleteButton;
    std::string text;  // the label
    std::string circuitName;
    engine::Callback<const std::string&> onNameSelect, onDeleteSelect;
    // The row's own and the list's subscriptions to it: they end with the row.
    std::vector<engine::Subscription> subscriptions;
};

class LoadScreen final : public Dialog {
  public:
    LoadScreen(engine::Scene& scene, DialogStack& stack)
        : Dialog(scene, stack, DialogId::Circuits) {}

    void show(const std::vector<std::string>& circuitNames);
    // Rebuilds the rows in place, without animation.
    void refreshNameList(const std::vector<std::string>& circuitNames);

    const std::vector<std::unique_ptr<ScrollButton>>& rows() const { return rows_; }

    engine::Callback<const std::string&> onNameSelectAction, onNameDeleteAction;

  protected:
    void onSlidOut() override { rows_.clear(); }

  private:
    void addRows(const std::vector<std::string>& circuitNames);

    std::vector<std::unique_ptr<ScrollButton>> rows_;
};

}  // namespace game
