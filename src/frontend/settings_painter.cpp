/*
 * Lays out the settings dialog from the session's current settings. Rows run down from the top of
 * the panel, each with a label on the left and its controls in a shared column, while the close
 * button hangs from the bottom right corner. Nothing is stored here: a button's handler calls the
 * settings screen, and the next layout reads the new values back.
 */
#include "frontend/settings_painter.h"

#include <algorithm>
#include <string>

#include "engine/translation.h"
#include "frontend/dialog_frame.h"
#include "frontend/palette.h"

namespace frontend {
namespace {

constexpr engine::Color kChosen{0.15f, 0.42f, 0.66f, 1};
constexpr engine::Color kDanger{0.62f, 0.2f, 0.2f, 1};

}  // namespace

void layoutSettings(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::SettingsScreen& screen = c.session.settingsScreen;
    const game::Settings& s = screen.settings();
    const DialogFrame f = dialogFrame(c, screen, 560, 440, "settings");
    dialogTitle(ui, f, "Settings");
    // A dialog on its way out is still laid out, but with its buttons disabled, so a late click
    // cannot change a setting.
    const bool open = screen.state() != game::DialogState::Hiding;
    // Handlers copy this pointer, so they touch no local variable if they run after the layout has
    // returned.
    game::SettingsScreen* d = &screen;

    // The controls start past the widest row label in the player's language.
    constexpr const char* kRowLabels[] = {"Sound", "Volume", "Full screen", "Language", "Progress"};
    float widestLabel = 0;
    // Measured translated and at size 16, as rowLabel asks for it. A new row needs its label in
    // this list too, or a long translation could run under the controls.
    for (const char* label : kRowLabels) {
        widestLabel = std::max(
            widestLabel,
            static_cast<float>(ui.text.get(engine::translate(label), ui.fontSize(16)).width));
    }
    const float left = f.panel.x + ui.px(24);
    // At scale 1 a widest label of 90 gives 24 + 90 + 20 = 134, so the column stays at 180; a
    // label of 170 moves it to 214.
    const float controls = std::max(f.panel.x + ui.px(180), left + widestLabel + ui.px(20));
    const float rowH = ui.target(40), step = rowH + ui.px(14);
    float y = f.panel.y + ui.px(60);
    const auto rowLabel = [&](const char* text) {
        ui.label(text, left, y + rowH * 0.5f - ui.px(10), 16, palette::kText);
    };
    const float toggleW = ui.px(110);

    rowLabel("Sound");
    ui.textButton(
        {controls, y, toggleW, rowH}, s.soundOn ? "On" : "Off",
        s.soundOn ? kChosen : palette::kButton, 1, "settings.sound", [d] { d->toggleSound(); },
        open);
    y += step;

    rowLabel("Volume");
    const float small = ui.target(40);
    ui.textButton(
        {controls, y, small, rowH}, "\xE2\x88\x92", palette::kButton, 1, "settings.volume.down",
        [d] { d->changeVolume(-1); }, open && s.volume > 0, 20);
    const SDL_FRect bar{controls + small + ui.px(10), y + rowH * 0.5f - ui.px(6), ui.px(180),
                        ui.px(12)};
    ui.panel(bar, palette::kBoard, 1);
    // Both sides are cast because an integer division would give 0 for anything below the maximum.
    // Half the maximum fills 90 of the bar's 180 units.
    const float share =
        static_cast<float>(s.volume) / static_cast<float>(game::Settings::kMaxVolume);
    // With the sound off the fill only loses its colour, so the player still sees the volume kept
    // for later.
    ui.panel({bar.x, bar.y, bar.w * share, bar.h}, s.soundOn ? kChosen : palette::kButton, 1);
    ui.textButton(
        {bar.x + bar.w + ui.px(10), y, small, rowH}, "+", palette::kButton, 1, "settings.volume.up",
        [d] { d->changeVolume(1); }, open && s.volume < game::Settings::kMaxVolume, 20);
    // Clears the plus button: a gap of 10, the button, then 12 more.
    ui.label(std::to_string(s.volume) + " %", bar.x + bar.w + small + ui.px(22),
             y + rowH * 0.5f - ui.px(10), 16, s.soundOn ? palette::kText : palette::kTextDim);
    y += step;

    rowLabel("Full screen");
    ui.textButton(
        {controls, y, toggleW, rowH}, s.fullscreen ? "On" : "Off",
        s.fullscreen ? kChosen : palette::kButton, 1, "settings.fullscreen",
        [d] { d->toggleFullscreen(); }, open);
    ui.label("F11", controls + toggleW + ui.px(12), y + rowH * 0.5f - ui.px(9), 14,
             palette::kTextDim);
    y += step;

    rowLabel("Language");
    // The system's choice first, then each language by its own name.
    const float choiceW = ui.px(112), gap = ui.px(8);
    float x = controls;
    // Each call moves x on by 120 units and the row does not wrap: from 180, three choices end at
    // 532 of the panel's 560.
    const auto choice = [&](const std::string& code, const std::string& text) {
        // The code is captured by value, as the argument may be a temporary string that is gone by
        // the time of the click.
        ui.textButton(
            {x, y, choiceW, rowH}, text, s.language == code ? kChosen : palette::kButton, 1,
            "settings.language." + (code.empty() ? std::string("system") : code),
            [d, code] { d->chooseLanguage(code); }, open);
        x += choiceW + gap;
    };
    choice("", "System");
    for (const engine::GameLanguage& language : engine::gameLanguages())
        choice(language.code, language.ownName);
    y += step;

    rowLabel("Progress");
    ui.textButton(
        {controls, y, ui.px(200), rowH}, "Reset progress", kDanger, 1, "settings.resetProgress",
        [d] { d->askToResetProgress(); }, open);

    const float bw = ui.px(140), bh = ui.target(42);
    // Placed from the panel's bottom edge and not from y, so the rows above do not move it. It
    // clicks the same button as Escape does.
    ui.textButton(
        {f.panel.x + f.panel.w - ui.px(20) - bw, f.panel.y + f.panel.h - bh - ui.px(16), bw, bh},
        "Close", palette::kButton, 1, "settings.close", [d] { d->cancelButton.click(); }, open);
}

}  // namespace frontend
