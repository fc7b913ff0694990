#include "frontend/dialog_frame.h"
#include "frontend/palette.h"
#include "frontend/shell_painter.h"

namespace frontend {

void layoutHelp(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::HelpScreen& help = c.session.helpScreen;
    const DialogFrame f = dialogFrame(c, help, 720, 500, "help");
    dialogTitle(ui, f, "Help");
    const bool open = help.state() != game::DialogState::Hiding;
    const float tabW = ui.px(150), tabH = ui.px(38), tabY = f.panel.y + ui.px(54);
    const float mid = f.panel.x + f.panel.w * 0.5f;
    game::HelpScreen* h = &help;
    const bool controls = help.page == game::HelpPage::Controls;
    ui.textButton(
        {mid - tabW - ui.px(6), tabY, tabW, tabH}, "Controls",
        controls ? palette::kAccent : palette::kButton, 1, "help.controls",
        [h] { h->controlsVideoButton.click(); }, open);
    ui.textButton(
        {mid + ui.px(6), tabY, tabW, tabH}, "Simulation",
        controls ? palette::kButton : palette::kAccent, 1, "help.simulation",
        [h] { h->simulationVideoButton.click(); }, open);
    const float bw = ui.px(140), bh = ui.px(42);
    ui.textButton(
        {f.panel.x + f.panel.w - ui.px(20) - bw, f.panel.y + f.panel.h - bh - ui.px(16), bw, bh},
        "Close", palette::kButton, 1, "help.close", [h] { h->cancelButton.click(); }, open);
}

}  // namespace frontend
