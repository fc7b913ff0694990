/*
 * Builds the rows of saved circuits and passes their clicks up: a button raises the row's
 * callback, which raises the list's own with the circuit's name. Every show or refresh drops the
 * old rows first, which also ends their subscriptions.
 */
#include "game/shell/load_screen.h"

#include "engine/app_log.h"

namespace game {

void ScrollButton::init(const std::string& name) {
    circuitName = name;
    text = name;
    subscriptions.push_back(loadButton.onClick.subscribe([this] { onNameSelect.raise(text); }));
    subscriptions.push_back(deleteButton.onClick.subscribe([this] { onDeleteSelect.raise(text); }));
}

void LoadScreen::show(const std::vector<std::string>& circuitNames) {
    open();
    rows_.clear();
    addRows(circuitNames);
}

void LoadScreen::refreshNameList(const std::vector<std::string>& circuitNames) {
    rows_.clear();
    addRows(circuitNames);
}

void LoadScreen::addRows(const std::vector<std::string>& circuitNames) {
    for (const std::string& name : circuitNames) {
        APP_LOG("circuitNames::" << name);
        // Rows are held by pointer because init() captures the row's address, which must not
        // change when rows_ grows.
        auto row = std::make_unique<ScrollButton>();
        row->init(name);
        row->subscriptions.push_back(row->onNameSelect.subscribe(
            [this](const std::string& n) { onNameSelectAction.raise(n); }));
        row->subscriptions.push_back(row->onDeleteSelect.subscribe(
            [this](const std::string& n) { onNameDeleteAction.raise(n); }));
        rows_.push_back(std::move(row));
    }
}

}  // namespace game
