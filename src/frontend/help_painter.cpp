// The help dialog's own two pages: how to build and what the simulation shows, each point with
// a small picture drawn the way the board draws it.
#include <functional>
#include <vector>

#include "frontend/about_page.h"
#include "frontend/component_art.h"
#include "frontend/dialog_frame.h"
#include "frontend/mini_camera.h"
#include "frontend/palette.h"
#include "frontend/platform.h"
#include "frontend/shell_painter.h"

namespace frontend {
namespace {

using Picture = std::function<void(UiKit&, const ScreenTransform&, const SDL_FRect&)>;

// The text is a bare pointer that the point does not own; both pages fill it with string literals,
// which last as long as the program.
struct HelpPoint {
    Picture picture;
    const char* text;
};

// The type and the look are captured by value, because the picture is drawn after this call has
// returned and the look is often a temporary.
Picture part(game::ElementType type, const ComponentLook& look = {}) {
    return [type, look](UiKit& ui, const ScreenTransform& transform, const SDL_FRect& box) {
        const engine::OrthoCamera camera = miniCamera(box, 2.6f, transform);
        // The canvas needs somewhere to queue labels; this list is dropped when the picture is
        // done, so labels queued there do not appear in the help.
        std::vector<QueuedLabel> ignored;
        DrawTarget target{ui.batch, ui.sprites, transform, camera, ignored};
        ElementCanvas canvas(target, {0, 0, 0}, 0, 1.0f);
        drawComponent(canvas, type, look);
    };
}

Picture icon(Icon shape, engine::Color fill = palette::kButton) {
    return [shape, fill](UiKit& ui, const ScreenTransform&, const SDL_FRect& box) {
        // The margin follows the box's width: a box of 50 leaves 6 on each side.
        ui.iconButton(inset(box, box.w * 0.12f), shape, fill, palette::kText);
    };
}

// A wire between two grid points, with the electrons the simulation sends along it.
Picture wire(bool electrons) {
    return [electrons](UiKit& ui, const ScreenTransform&, const SDL_FRect& box) {
        // Window y grows downwards, so the wire climbs to the right: in a box of 64 it runs from
        // (9.6, 44.8) to (54.4, 19.2).
        const PixelPoint a{box.x + box.w * 0.15f, box.y + box.h * 0.7f};
        const PixelPoint b{box.x + box.w * 0.85f, box.y + box.h * 0.3f};
        ui.batch.line(a, b, ui.px(4), toSdl(palette::kWire));
        SDL_Texture* dot = ui.sprites.get(SpriteShape::Disc, ui.px(9));
        for (const PixelPoint p : {a, b}) ui.batch.sprite(dot, p, ui.px(9), toSdl(palette::kText));
        // The end dots belong to both pictures; only the electrons depend on the flag.
        if (!electrons) return;
        SDL_Texture* glow = ui.sprites.get(SpriteShape::Glow, ui.px(18));
        // Fractions of the way from a to b, a quarter of the wire apart. For each one the glow
        // goes down first and the smaller disc over it, so the bright core stays visible.
        for (float t : {0.3f, 0.55f, 0.8f}) {
            const PixelPoint p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            ui.batch.sprite(glow, p, ui.px(18), toSdl({0.3f, 0.8f, 1, 0.8f}));
            ui.batch.sprite(dot, p, ui.px(7), toSdl({0.6f, 0.95f, 1, 1}));
        }
    };
}

// The text is captured as a pointer, not copied, so it must outlive the picture; the callers pass
// literals. The label starts a little above the middle so that the line of text sits around it.
Picture words(const char* text, engine::Color color) {
    return [text, color](UiKit& ui, const ScreenTransform&, const SDL_FRect& box) {
        ui.label(text, box.x + box.w * 0.5f, box.y + box.h * 0.5f - ui.px(9), 13, color,
                 TextAlign::Center);
    };
}

// A battery whose two ends one bare wire joins, with the spark of the short.
Picture shortedBattery() {
    return [](UiKit& ui, const ScreenTransform& transform, const SDL_FRect& box) {
        // The battery picture is made and drawn on the spot, before the wire, so that the wire
        // lies over it.
        part(game::ElementType::BATTERY_9V)(ui, transform, box);
        const float l = box.x + box.w * 0.14f, r = box.x + box.w * 0.86f;
        const float mid = box.y + box.h * 0.5f, top = box.y + box.h * 0.18f;
        const SDL_Color wireColour = toSdl(palette::kWire);
        // Three segments go up from the left end, across and down to the right end. In a box of
        // 100 by 100 the corners are at x 14 and 86, between y 50 and y 18.
        ui.batch.line({l, mid}, {l, top}, ui.px(3), wireColour);
        ui.batch.line({l, top}, {r, top}, ui.px(3), wireColour);
        ui.batch.line({r, top}, {r, mid}, ui.px(3), wireColour);
        // The spark sits halfway along the top segment and is drawn last, over the wire.
        const PixelPoint spark{box.x + box.w * 0.5f, top};
        ui.batch.sprite(ui.sprites.get(SpriteShape::Glow, ui.px(26)), spark, ui.px(26),
                        toSdl({1, 0.35f, 0.2f, 0.9f}));
    };
}

// The attempts badge as it sits on the simulate button.
Picture attemptsBadge() {
    return [](UiKit& ui, const ScreenTransform&, const SDL_FRect& box) {
        const PixelPoint at{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        const float size = box.w * 0.55f;
        ui.batch.sprite(ui.sprites.get(SpriteShape::Disc, size), at, size,
                        toSdl({0.2f, 0.75f, 0.3f, 1}));
        // The number is a fixed sample and not the player's own count, so the picture needs
        // nothing from the session.
        ui.label("7", at.x, at.y - ui.px(9), 14, palette::kBlack, TextAlign::Center);
    };
}

ComponentLook litLed() {
    ComponentLook look;
    look.tint = {1, 0.25f, 0.2f, 1};
    look.glow = 1;
    return look;
}

// The tint is the same as in litLed, so the two LED pictures differ only in glow and damage; the
// fields not set here keep their defaults.
ComponentLook burstLed() {
    ComponentLook look;
    look.tint = {1, 0.25f, 0.2f, 1};
    look.damageAlpha = 1;
    return look;
}

// The order of the list is the reading order: layoutHelp fills each row from left to right before
// it starts the next.
std::vector<HelpPoint> controlsPage() {
    // Signs outside ASCII are written as UTF-8 bytes. A hex escape takes in every hex digit that
    // follows it, so a space or the closing quote has to come right after the last byte.
    return {
        {wire(false),
         "Draw a wire: pick the wire tool (1) and drag from one grid point to another."},
        {part(game::ElementType::BATTERY_9V),
         "Place a part: press + (3), choose it, then click the board."},
        {icon(Icon::Move), "Move (2): drag a part, or the end of a wire, to another place."},
        {icon(Icon::Rotate), "Rotate (6): click a part and turn it 90\xC2\xB0 left or right."},
        {icon(Icon::Delete), "Delete (4): click a part or a wire to take it away."},
        {part(game::ElementType::RESISTOR),
         "Set values (5): click a resistor for its resistance, an LED for its colour."},
        {icon(Icon::Simulate, {0.16f, 0.55f, 0.3f, 1}),
         "Simulate: the green button or Space switches the circuit on and off."},
        {words("9.00V", {1, 0.9f, 0.4f, 1}),
         "Read values: while it runs, click a part to see its voltage and current."},
        {icon(Icon::Undo), "Undo and redo: the arrows, or Ctrl+Z and Ctrl+Y. Save with Ctrl+S."},
        {icon(Icon::MoveScreen),
         "Pan: hold Alt and drag the board. On a touch screen hold the round move button and "
         "drag."},
        {words("+ / \xE2\x88\x92", palette::kText),
         "Zoom: the mouse wheel zooms around the pointer. On a touch screen pinch with two "
         "fingers."},
        {words("F11", palette::kText),
         "Keys: 1-6 pick a tool, Space simulates, Escape goes back, F11 is full screen, Ctrl+Q "
         "quits."},
    };
}

// Holds fewer points than the controls page, so its rows reach the full height that layoutHelp
// allows.
std::vector<HelpPoint> simulationPage() {
    return {
        {wire(true),
         "Electrons follow the current: the more current, the faster they run. Ten times the "
         "current adds one step of speed, the same on the whole board."},
        {part(game::ElementType::LED, litLed()),
         "An LED lights when its voltage is inside its window; each colour has its own."},
        {part(game::ElementType::LED, burstLed()),
         "Too much current bursts an LED, whatever its colour; a diode burns and the fan blows "
         "up the same way. A broken part lets no current through."},
        {shortedBattery(),
         "\"Short Circuit Alert!\": a bare wire joins a battery's two ends. Put a part in the "
         "loop."},
        {part(game::ElementType::SLIDE_SWITCH),
         "A switch opens and closes its loop; an open loop carries no electrons."},
        {attemptsBadge(),
         "Each start costs one attempt; the badge on the green button counts those left."},
    };
}

}  // namespace

// The same code serves passes that draw and passes that only lay out; ui.drawing tells them apart.
// The tabs decide the page, the page decides the points, and the row and column sizes follow from
// their number.
void layoutHelp(ScreenContext& c) {
    UiKit& ui = c.ui;
    game::HelpScreen& help = c.session.helpScreen;
    // A window narrower than the two columns (a phone held upright) gets one long column.
    const bool oneColumn = c.width() < ui.px(820);
    // One column needs twice the rows, hence the taller dialog for narrow windows.
    const DialogFrame f = dialogFrame(c, help, 820, oneColumn ? 960 : 560, "help");
    dialogTitle(ui, f, "Help");
    // While the dialog is hiding, each button below is handed false here.
    const bool open = help.state() != game::DialogState::Hiding;
    const float tabW = ui.px(150), tabH = ui.target(36), tabY = f.panel.y + ui.px(52);
    // The web page's third tab, About, sits to the right of the two.
    const float mid = f.panel.x + f.panel.w * 0.5f - (kInBrowser ? tabW * 0.5f + ui.px(6) : 0);
    // The button actions run after this function has returned, so they copy this pointer to the
    // session's help screen; capturing the locals by reference would leave them dangling.
    game::HelpScreen* h = &help;
    const bool controls = help.page == game::HelpPage::Controls;
    const bool about = help.page == game::HelpPage::About;
    constexpr engine::Color kChosen{0.15f, 0.42f, 0.66f, 1};
    ui.textButton(
        {mid - tabW - ui.px(6), tabY, tabW, tabH}, "Controls",
        controls ? kChosen : palette::kButton, 1, "help.controls",
        [h] { h->controlsVideoButton.click(); }, open);
    // Simulation is highlighted as what remains when the page is neither Controls nor About.
    ui.textButton(
        {mid + ui.px(6), tabY, tabW, tabH}, "Simulation",
        controls || about ? palette::kButton : kChosen, 1, "help.simulation",
        [h] { h->simulationVideoButton.click(); }, open);
    if (kInBrowser) {
        // With this tab the row is three tabs of 150 and two gaps of 12, 474 in all. Shifting the
        // middle left by 81 makes it run from 237 left of the panel's centre to 237 right of it.
        ui.textButton(
            {mid + tabW + ui.px(18), tabY, tabW, tabH}, "About", about ? kChosen : palette::kButton,
            1, "help.about", [h] { h->page = game::HelpPage::About; }, open);
    }
    if (about) {
        const float left = f.panel.x + ui.px(24);
        layoutAboutPage(ui, {left, tabY + tabH + ui.px(20), f.panel.w - ui.px(48), 0});
    }

    // Two columns of points, each a picture with its words beside it.
    const std::vector<HelpPoint> points = about      ? std::vector<HelpPoint>{}
                                          : controls ? controlsPage()
                                                     : simulationPage();
    const float top = tabY + tabH + ui.px(16);
    const float bottom = f.panel.y + f.panel.h - ui.px(70);
    const std::size_t columns = oneColumn ? 1 : 2;
    // Rounds up, so 12 points in two columns take 6 rows and 7 points would take 4. The minimum of
    // 1 keeps the division below defined on the About page, which has no points.
    const std::size_t rows = std::max<std::size_t>(1, (points.size() + columns - 1) / columns);
    // Rows shrink to fit but do not grow past 84. With a panel 560 high and tabs of 36, 386
    // remain: six rows get about 64 each, while three are held at 84.
    const float rowH = std::min(ui.px(84), (bottom - top) / static_cast<float>(rows));
    // The margins of 20 on both sides and the gaps of 8 between columns come off first: a panel of
    // 820 gives two columns of 386.
    const float colW = (f.panel.w - ui.px(40) - ui.px(8) * static_cast<float>(columns - 1)) /
                       static_cast<float>(columns);
    // Leaves at least 8 between pictures one above the other, so a row of 64 holds a picture of
    // 56.
    const float pictureSize = std::min(ui.px(64), rowH - ui.px(8));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The remainder picks the column and the quotient the row: in two columns, point 5 lands
        // in the second column of the third row.
        const float x = f.panel.x + ui.px(20) + static_cast<float>(i % columns) * (colW + ui.px(8));
        const float y = top + static_cast<float>(i / columns) * rowH;
        const SDL_FRect box{x, y, pictureSize, pictureSize};
        ui.panel(box, palette::kBoard, 1);
        // Pictures only paint, so a pass that does not draw skips them, while the panel and the
        // paragraph are called in both.
        if (ui.drawing) points[i].picture(ui, c.transform, box);
        // The text starts 12 after the picture, and the 16 taken off its width leave 4 free at the
        // column's right edge.
        paragraph(ui, points[i].text, x + pictureSize + ui.px(12), y + ui.px(4),
                  colW - pictureSize - ui.px(16), 14, palette::kText);
    }

    // Placed from the panel's lower right corner. A height of 42 and the margin of 16 take 58 of
    // the 70 that the rows above leave free.
    const float bw = ui.px(140), bh = ui.target(42);
    ui.textButton(
        {f.panel.x + f.panel.w - ui.px(20) - bw, f.panel.y + f.panel.h - bh - ui.px(16), bw, bh},
        "Close", palette::kButton, 1, "help.close", [h] { h->cancelButton.click(); }, open);
}

}  // namespace frontend
