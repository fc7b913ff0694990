/*
 * Lays out the component picker, the tool bar, the action buttons and the simulate button from the
 * toolbox controller's state. Each control is drawn and also registered as a named area whose
 * callback acts on the controller, so the layout itself changes no game state. Those callbacks
 * hold references or pointers into the controller, whose toggles and buttons must therefore stay
 * in place while the areas are in use. Some drawing is skipped when ui.drawing is off, but the
 * areas are still registered.
 */
#include "frontend/toolbox_painter.h"

#include <cmath>
#include <vector>

#include "engine/translation.h"
#include "frontend/component_art.h"
#include "frontend/mini_camera.h"
#include "frontend/palette.h"
#include "game/common/component_kinds.h"

namespace frontend {
namespace {

namespace tags = game::tool_tags;

// A tag that matches none of these gets the level criteria picture, whereas toolName answers an
// empty name for it.
Icon toolIcon(const std::string& tag) {
    if (tag == tags::kLineDraw) return Icon::Line;
    if (tag == tags::kMove) return Icon::Move;
    if (tag == tags::kAddElement) return Icon::AddElement;
    if (tag == tags::kDelete) return Icon::Delete;
    if (tag == tags::kSettings) return Icon::Settings;
    if (tag == tags::kRotate) return Icon::Rotate;
    return Icon::LevelConfig;
}

// Adds up the differences of the four channels, which is enough to compare positions along one
// fade.
float colourDistance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

// How far the toggle's background has faded from its resting colour toward its selected one.
float selectedShare(const game::ToolBoxToggle& colour) {
    // From black to white at equal alpha the span is 3; a background at 0.25 grey is 0.75 away, a
    // share of 0.25.
    const float span = colourDistance(colour.selectedColor, colour.defaultColor);
    // With equal colours there is no fade to measure, and dividing by the span would fail, so the
    // toggle's state decides.
    if (span <= 0) return colour.toggle.isOn() ? 1.0f : 0.0f;
    return std::clamp(colourDistance(colour.backgroundColor, colour.defaultColor) / span, 0.0f,
                      1.0f);
}

// The picker's name of a component kind.
std::string componentName(game::ElementType type) {
    return std::string(game::componentKind(type).pickerLabel);
}

// The name in a tool's tooltip.
const char* toolName(const std::string& tag) {
    if (tag == tags::kLineDraw) return "Draw wires";
    if (tag == tags::kMove) return "Move";
    if (tag == tags::kAddElement) return "Add a component";
    if (tag == tags::kDelete) return "Delete";
    if (tag == tags::kSettings) return "Component settings";
    if (tag == tags::kRotate) return "Rotate";
    if (tag == tags::kLevelConfig) return "Level criteria";
    return "";
}

// The pictures are opaque; during the picker's short fade only its panel and names fade.
void drawMiniComponent(UiKit& ui, const ScreenTransform& transform, const SDL_FRect& rect,
                       game::ElementType type) {
    if (!ui.drawing) return;
    const engine::OrthoCamera camera = miniCamera(rect, 3.6f, transform);
    // Labels that the component's drawing queues end up in this local list and are dropped with
    // it; the picker writes the name itself.
    std::vector<QueuedLabel> labels;
    DrawTarget target{ui.batch, ui.sprites, transform, camera, labels};
    const bool tall = game::componentKind(type).twoRowsHigh();
    ElementCanvas canvas(target, {0, tall ? -0.5f : 0.0f, 0}, 0, 1.0f);
    drawComponent(canvas, type, pickerLook(type));
}

}  // namespace

void layoutPicker(UiKit& ui, game::ToolBoxController& toolbox, const ScreenTransform& transform) {
    game::ElementsScreen& picker = toolbox.elementBox;
    if (!picker.objectActive || !picker.canvasGroup.active) return;
    const float alpha = picker.canvasGroup.alpha;
    const float w = static_cast<float>(transform.pixelWidth()),
                h = static_cast<float>(transform.pixelHeight());
    // A tap beside the buttons closes the picker.
    ui.area({0, 0, w, h}, "picker.background", [&picker] { picker.backgroundImage.OnPointerUp(); });

    const float cell = ui.px(88), gap = ui.px(8);
    const int columns = 5;
    // As many rows as the kinds need, so a new kind gets a button without a layout change.
    const int rows = static_cast<int>((toolbox.componentButtons.size() + columns - 1) / columns);
    // One more gap than cells, so there is a margin at both ends: 5 * 88 + 6 * 8 = 488 design
    // pixels.
    const float panelW = columns * cell + (columns + 1) * gap;
    const float panelH = rows * cell + (rows + 1) * gap;
    const SDL_FRect panel{(w - panelW) * 0.5f, ui.px(96), panelW, panelH};
    ui.panel(panel, palette::kPanel, alpha);
    // Has no action of its own. It lies between the background's area and the buttons', so a tap
    // in the gaps between buttons does not close the picker.
    ui.area(panel, "picker.panel", {});
    for (std::size_t i = 0; i < toolbox.componentButtons.size(); ++i) {
        const game::ComponentSelectButton& button = toolbox.componentButtons[i];
        // Button 7 falls in column 2 of row 1, so it starts 8 + 2 * 96 = 200 design pixels from
        // the panel's left and 104 from its top.
        const float x = panel.x + gap + static_cast<float>(i % columns) * (cell + gap);
        const float y = panel.y + gap + static_cast<float>(i / columns) * (cell + gap);
        const SDL_FRect rect{x, y, cell, cell};
        const bool chosen = picker.selectedElementType == button.elementType;
        ui.panel(rect, chosen ? palette::kButtonHot : palette::kButton, alpha);
        // The pictures cannot fade, so they appear and vanish at the middle of the panel's fade.
        if (alpha > 0.5f)
            drawMiniComponent(ui, transform, {x, y + ui.px(6), cell, cell - ui.px(26)},
                              button.elementType);
        // Translated before it is measured, since the font size is fitted to the words actually
        // shown.
        const std::string shownName = engine::translate(componentName(button.elementType));
        ui.shownLabel(shownName, x + cell * 0.5f, y + cell - ui.px(22),
                      ui.fittingSize(shownName, 13, cell - ui.px(6)),
                      palette::withAlpha(palette::kText, alpha), TextAlign::Center);
        // Built from the element type and not from the shown label, so the area's name does not
        // change with the language.
        const std::string name =
            "component." + std::string(game::elementTypeName(button.elementType));
        ui.area(
            rect, name, [&button] { button.click(); }, componentName(button.elementType));
    }
}

// Answers the rectangle spanned by the active tools at their resting place, or an empty one when
// the bar is inactive or has no active tool.
SDL_FRect layoutToolbox(UiKit& ui, game::ToolBoxController& toolbox,
                        const ScreenTransform& transform) {
    const float w = static_cast<float>(transform.pixelWidth()),
                h = static_cast<float>(transform.pixelHeight());
    const float margin = ui.px(12), size = ui.px(56), gap = ui.px(8);

    // The tool bar slides up out of view while the simulation runs, by twice its design height.
    SDL_FRect bar{};
    if (toolbox.editTogglesParent.active) {
        constexpr float kSlideDesignHeight = 2 * 80;
        // At scale 1, hidden = 0.5 moves the bar up 80 pixels; a button resting from 12 to 68 then
        // ends at -12, out of view.
        const float slide = toolbox.editTogglesParent.hidden * kSlideDesignHeight * ui.scale;
        float x = margin;
        int number = 1;
        // The number advances for inactive tools too, while x does not: with the second tool
        // inactive, the third takes its place on screen but is still labelled 3.
        for (std::size_t i = 0; i < toolbox.toolToggles.size(); ++i, ++number) {
            game::Toggle& toggle = toolbox.toolToggles[i];
            if (!toggle.isActive()) continue;
            const SDL_FRect rect{x, margin - slide, size, size};
            // Leaves the slide out, so the answer holds still while the bar moves. With three
            // tools the last x is 140 and the width 140 + 56 - 12 = 184 design pixels.
            bar = {margin, margin, x + size - margin, size};
            x += size + gap;
            // Comes after bar and x are updated: a button that has slid out gets no picture and no
            // click area but still counts in the bar's size.
            if (rect.y + rect.h < 0) continue;
            // The fill and the picture follow the toggle's own colour fade, so both change
            // smoothly. Even at a full share the fill keeps some of the resting button colour and
            // the picture some of the text colour.
            const float share = selectedShare(toolbox.toolColours[i]);
            const engine::Color fill =
                lerp(palette::kButton, toolbox.toolColours[i].selectedColor, share * 0.85f);
            ui.iconButton(rect, toolIcon(toggle.tag), fill,
                          lerp(palette::kText, palette::kBlack, share * 0.8f));
            ui.label(std::to_string(number), rect.x + ui.px(4), rect.y + ui.px(2), 10,
                     palette::kTextDim);
            // What the add tool will place, while the picker is closed.
            if (toggle.tag == tags::kAddElement && toggle.isOn() &&
                !toolbox.elementBox.canvasGroup.active) {
                ui.label(componentName(toolbox.elementBox.selectedElementType),
                         rect.x + size * 0.5f, rect.y + size + ui.px(4), 12, palette::kText,
                         TextAlign::Center);
            }
            ui.area(
                rect, "tool." + toggle.tag, [&toolbox, &toggle] { toolbox.choose(toggle); },
                std::string(toolName(toggle.tag)) + " (" + std::to_string(number) + ")");
        }
    }

    // Undo, redo, save and home stay put at the top right.
    struct Action {
        const char* name;
        Icon icon;
        game::Button* button;
        bool shown;
        const char* tooltip;
    };
    // Listed in reading order from left to right; saveButtonActive and levelInfoButtonActive
    // decide whether their buttons appear.
    const Action actions[] = {
        {"undo", Icon::Undo, &toolbox.undoButton, true, "Undo (Ctrl+Z)"},
        {"redo", Icon::Redo, &toolbox.redoButton, true, "Redo (Ctrl+Y)"},
        {"save", Icon::Save, &toolbox.saveButton, toolbox.saveButtonActive, "Save (Ctrl+S)"},
        {"levelInfo", Icon::Info, &toolbox.levelInfoButton, toolbox.levelInfoButtonActive,
         "Level instructions"},
        {"toolbox.home", Icon::Home, &toolbox.homeButton, true, "Home (Escape)"},
    };
    const float small = ui.px(48);
    float x = w - margin - small;
    // Runs backwards because the row is anchored at the right edge. x moves only for a button that
    // is shown, so a hidden one leaves no hole and home keeps its corner.
    for (auto it = std::rbegin(actions); it != std::rend(actions); ++it) {
        if (!it->shown) continue;
        const SDL_FRect rect{x, margin, small, small};
        x -= small + gap;
        ui.iconButton(rect, it->icon, palette::kButton, palette::kText);
        // The callback runs after this function has returned, when the actions array is gone, so
        // it captures the button's pointer and not the iterator.
        game::Button* button = it->button;
        ui.area(
            rect, it->name, [button] { button->click(); }, it->tooltip);
    }

    // The simulate toggle: its stop picture fades in over the play picture while it is on.
    const float big = ui.px(84);
    const SDL_FRect sim{w - margin - big, h - margin - big, big, big};
    game::ToggleSpriteSwap& swap = toolbox.simulateToggle;
    ui.iconButton(sim, Icon::Simulate, {0.16f, 0.55f, 0.3f, 1}, palette::kWhite);
    // Drawn second and at the swap's alpha, so at 0 only the play picture shows and at 1 the stop
    // picture covers it.
    ui.iconButton(sim, Icon::Stop, {0.75f, 0.2f, 0.2f, 1}, palette::kWhite,
                  swap.selectedImageAlpha);
    if (swap.isSimulationLoading && ui.drawing) {
        ui.label("...", sim.x + big * 0.5f, sim.y - ui.px(20), 14, palette::kTextDim,
                 TextAlign::Center);
    }
    game::Toggle& simToggle = toolbox.simulateToggleObject;
    // One area serves both pictures; only its tooltip depends on the toggle's state.
    ui.area(
        sim, "simulate", [&simToggle] { simToggle.click(); },
        simToggle.isOn() ? "Stop (Space)" : "Simulate (Space)");

    const game::RetryCounter& retry = toolbox.retryCounter;
    if (retry.backgroundActive && ui.drawing) {
        const float badge = ui.px(30);
        // The centre of the badge, 4 design pixels in from the button's top left corner. With a
        // radius of 15 the disc reaches 11 beyond the button on both sides.
        const PixelPoint at{sim.x + ui.px(4), sim.y + ui.px(4)};
        ui.batch.sprite(ui.sprites.get(SpriteShape::Disc, badge), at, badge,
                        toSdl(retry.backgroundColor));
        // The badge is the count's own panel, over the button's edge.
        ui.hits.addPanel({at.x - badge * 0.5f, at.y - badge * 0.5f, badge, badge});
        if (retry.textActive)
            ui.label(retry.text, at.x, at.y - ui.px(9), 14, palette::kBlack, TextAlign::Center);
    }

    return bar;
}

}  // namespace frontend
