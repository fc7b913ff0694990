#include "frontend/component_art.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "frontend/palette.h"
#include "game/common/component_kinds.h"
#include "game/cores/diode_core.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

using palette::kLead;
// Sizes here are in canvas units, not pixels: a component's leads reach from -1 to 1, and the
// canvas applies position, turn and scale.
constexpr float kLeadWidth = 0.09f;
constexpr float kLabelHeight = 0.42f;

// Declared early because DrawArt takes a ComponentArt, which in turn holds a DrawArt.
struct ComponentArt;
using DrawArt = void (*)(ElementCanvas&, const ComponentArt&, const ComponentLook&);

// One kind's picture and the look data that is its own.
struct ComponentArt {
    // Must equal the row's index in kArt, as artOf looks rows up by number.
    game::ElementType type{};
    DrawArt draw = nullptr;
    Color body{};                  // its case
    Color band{};                  // a battery's band at its positive end
    float caseHalfHeight = 0;      // a battery's case, from its axis
    Color pickerTint{1, 1, 1, 1};  // shown in the picker, where no core gives it a colour
    bool cracksInTint = false;     // damaged, it cracks in its own colour instead of in orange
};

// Called before the body is drawn, so a body slightly wider than this gap hides the inner ends:
// the LED asks for 0.4 and its rim reaches 0.44.
void leads(ElementCanvas& c, float bodyHalfWidth) {
    c.line({-1, 0}, {-bodyHalfWidth, 0}, kLeadWidth, kLead);
    c.line({bodyHalfWidth, 0}, {1, 0}, kLeadWidth, kLead);
}

// size is half the mark's length: 0.1 gives a plus 0.2 across with bars 0.044 thick.
void plusMark(ElementCanvas& c, Vec2 at, float size, Color color) {
    c.rect(at.x - size, at.y - size * 0.22f, at.x + size, at.y + size * 0.22f, color);
    c.rect(at.x - size * 0.22f, at.y - size, at.x + size * 0.22f, at.y + size, color);
}

void minusMark(ElementCanvas& c, Vec2 at, float size, Color color) {
    c.rect(at.x - size, at.y - size * 0.22f, at.x + size, at.y + size * 0.22f, color);
}

void drawBattery(ElementCanvas& c, const ComponentArt& art, const ComponentLook& look) {
    const float h = art.caseHalfHeight;
    c.rect(-0.95f, -h, 0.78f, h, art.body);
    // The band lies over the end of the case, so it has to come after it.
    c.rect(0.55f, -h, 0.78f, h, art.band);
    c.rect(0.78f, -h * 0.4f, 0.92f, h * 0.4f, kLead);  // the positive cap
    // Small marks clear of the terminal dots leave room for the widest label ("3.7V").
    plusMark(c, {0.41f, 0}, 0.1f, palette::kWhite);
    minusMark(c, {-0.68f, 0}, 0.1f, palette::kWhite);
    // Without a core to say its voltage, a battery shows its kind's nominal one.
    c.label(
        look.valueText.empty() ? voltsLabel(game::componentKind(art.type).value) : look.valueText,
        {-0.135f, 0}, 0.38f, palette::kWhite);
}

void drawBands(ElementCanvas& c, const ComponentLook& look, Color body) {
    c.rect(-0.7f, -0.24f, 0.7f, 0.24f, body);
    const std::array<float, 3> at = {-0.42f, -0.17f, 0.08f};
    for (std::size_t i = 0; i < 3; ++i) {
        // A look without bands gets three black ones, so the part still reads as a resistor.
        const Color band = look.bands ? (*look.bands)[i] : Color{0, 0, 0, 1};
        c.rect(at[i] - 0.07f, -0.24f, at[i] + 0.07f, 0.24f, band);
    }
}

std::string ohms(const std::string& value) {
    // An empty value stays empty, so no lone unit sign appears.
    if (value.empty()) return value;
    // The two escaped bytes are the sign in UTF-8, so the result does not depend on the source
    // file's encoding.
    return value + "\xCE\xA9";  // Ω
}

void drawResistor(ElementCanvas& c, const ComponentArt& art, const ComponentLook& look) {
    leads(c, 0.7f);
    drawBands(c, look, art.body);
    c.label(ohms(look.valueText), {0, 0.62f}, kLabelHeight, palette::kText);
}

void drawPotentiometer(ElementCanvas& c, const ComponentArt& art, const ComponentLook& look) {
    leads(c, 0.7f);
    c.rect(-0.7f, -0.28f, 0.7f, 0.28f, art.body);
    c.rect(-0.45f, -0.06f, 0.45f, 0.06f, {0.12f, 0.16f, 0.26f, 1});  // the track
    // The knob turns through three quarters of a circle, from lower left (least resistance)
    // over the top to lower right (most), as a real one does.
    const Vec2 hub{0, 0.02f};
    c.sprite(SpriteShape::Disc, hub, 0.46f, {0.85f, 0.87f, 0.9f, 1});
    c.sprite(SpriteShape::Ring, hub, 0.46f, {0.3f, 0.32f, 0.36f, 1});
    const float angle = 3.14159265f * (1.25f - 1.5f * std::clamp(look.knobTurn, 0.0f, 1.0f));
    c.line(hub, {hub.x + 0.2f * std::cos(angle), hub.y + 0.2f * std::sin(angle)}, 0.07f,
           {0.1f, 0.1f, 0.12f, 1});
    c.label(ohms(look.valueText), {0, 0.66f}, kLabelHeight, palette::kText);
}

void drawFan(ElementCanvas& c, const ComponentArt& art, const ComponentLook& look) {
    c.line({-1, 0}, {-0.55f, 0}, kLeadWidth, kLead);
    c.line({0.55f, 0}, {1, 0}, kLeadWidth, kLead);
    c.rect(-0.55f, -0.3f, 0.55f, 0.22f, art.body);  // the motor
    const Vec2 hub{0, 0.85f};
    c.sprite(SpriteShape::Disc, hub, 1.9f, {0.16f, 0.18f, 0.21f, 1});
    c.sprite(SpriteShape::Ring, hub, 1.9f, {0.55f, 0.58f, 0.63f, 1});
    // One angle in radians turns the whole rotor; each blade adds a third of a turn to it.
    const float base = look.bladeDegrees * 3.14159265f / 180.0f;
    for (int blade = 0; blade < 3; ++blade) {
        const float a = base + static_cast<float>(blade) * 2.0943951f;
        // Gives a point by its distance from the hub and its angle from the blade's own direction,
        // so the same four corners serve all the blades.
        auto point = [&](float radius, float offset) {
            return Vec2{hub.x + radius * std::cos(a + offset),
                        hub.y + radius * std::sin(a + offset)};
        };
        // The outer edge runs from -0.28 to 0.12 radians, not evenly about the blade's direction,
        // which makes the blades lean and their turning visible.
        c.polygon(
            {point(0.12f, -0.9f), point(0.8f, -0.28f), point(0.82f, 0.12f), point(0.12f, 0.9f)},
            {0.55f, 0.78f, 0.95f, 1});
    }
    // Comes after the blades to cover their roots.
    c.sprite(SpriteShape::Disc, hub, 0.32f, {0.85f, 0.87f, 0.9f, 1});
    c.label(look.valueText, {0, -0.62f}, kLabelHeight, palette::kText);
}

void drawLed(ElementCanvas& c, const ComponentArt&, const ComponentLook& look) {
    leads(c, 0.4f);
    // The anode: current goes in at the + (the left terminal), as the game's rule has it.
    plusMark(c, {-0.72f, 0.3f}, 0.12f, palette::kText);
    const Color dim = palette::ledBody(look.tint, look.glow);
    // The light goes under the body: added on top it would wash an orange body to yellow and a
    // green one to cyan.
    if (look.glow > 0) {
        c.sprite(SpriteShape::Glow, {0, 0.02f}, 3.2f, palette::withAlpha(look.tint, look.glow));
        c.sprite(SpriteShape::Glow, {0, 0.02f}, 1.3f, palette::withAlpha(look.tint, look.glow));
    }
    c.rect(-0.44f, -0.34f, 0.44f, -0.2f, lerp(look.tint, palette::kBlack, 0.35f));  // the rim
    c.sprite(SpriteShape::Disc, {0, 0.02f}, 0.78f, dim);
    c.sprite(SpriteShape::Disc, {-0.12f, 0.14f}, 0.22f, palette::withAlpha(palette::kWhite, 0.55f));
    if (look.glow > 0) {
        // Lit differs from dark by shape too: a white ring and rays, for eyes that cannot tell
        // the colours apart.
        const Color white = palette::withAlpha(palette::kWhite, look.glow);
        for (int ray = 0; ray < 8; ++ray) {
            const float a = static_cast<float>(ray) * 0.7853982f;
            c.line({0.5f * std::cos(a), 0.02f + 0.5f * std::sin(a)},
                   {0.68f * std::cos(a), 0.02f + 0.68f * std::sin(a)}, 0.06f, white);
        }
        for (int arc = 0; arc < 16; ++arc) {
            const float a = static_cast<float>(arc) * 0.3926991f, b = a + 0.3926991f;
            c.line({0.42f * std::cos(a), 0.02f + 0.42f * std::sin(a)},
                   {0.42f * std::cos(b), 0.02f + 0.42f * std::sin(b)}, 0.05f, white);
        }
    }
    c.label(look.valueText, {0, 0.95f}, kLabelHeight, palette::kText);  // clear of the rays
}

void drawDiode(ElementCanvas& c, const ComponentArt& art, const ComponentLook& look) {
    leads(c, 0.55f);
    c.rect(-0.55f, -0.22f, 0.55f, 0.22f, art.body);
    c.rect(0.3f, -0.22f, 0.42f, 0.22f, {0.82f, 0.84f, 0.87f, 1});  // the cathode bar
    // The triangle's tip meets the thin bar at x 0.12; together they form the diode sign, pointing
    // to the end with the cathode bar.
    c.polygon({{-0.3f, -0.15f}, {-0.3f, 0.15f}, {0.12f, 0}}, {0.82f, 0.84f, 0.87f, 1});
    c.rect(0.12f, -0.15f, 0.17f, 0.15f, {0.82f, 0.84f, 0.87f, 1});
    c.label(look.valueText, {0, 0.55f}, kLabelHeight, palette::kText);
}

void drawSwitch(ElementCanvas& c, const ComponentArt& art, const ComponentLook& look) {
    c.line({0, 1}, {0, 0.55f}, kLeadWidth, kLead);
    c.line({-1, 0}, {-0.85f, 0}, kLeadWidth, kLead);
    c.line({0.85f, 0}, {1, 0}, kLeadWidth, kLead);
    c.rect(-0.85f, -0.3f, 0.85f, 0.55f, art.body);
    c.rect(-0.62f, 0.02f, 0.62f, 0.32f, {0.06f, 0.06f, 0.08f, 1});  // the slot
    // The lever stands on the side whose contact the base is joined to, and that contact lights.
    c.rect(-0.6f, -0.02f, -0.05f, 0.36f, palette::withAlpha(palette::kWhite, look.leftLeverAlpha));
    c.rect(0.05f, -0.02f, 0.6f, 0.36f, palette::withAlpha(palette::kWhite, look.rightLeverAlpha));
    // The contact joined to the base lights up; the lever picture stands on the other side.
    const Color on = palette::kContactJoined;
    // One flag sets both dots, so exactly one is lit: the left when leftContactJoined is true,
    // otherwise the right.
    c.sprite(SpriteShape::Disc, {-0.62f, -0.15f}, 0.16f, look.leftContactJoined ? on : kLead);
    c.sprite(SpriteShape::Disc, {0.62f, -0.15f}, 0.16f, look.leftContactJoined ? kLead : on);
}

void drawDamage(ElementCanvas& c, const ComponentArt& art, const ComponentLook& look) {
    if (look.damageAlpha <= 0) return;
    const bool tall = game::componentKind(art.type).twoRowsHigh();
    // A component two rows high needs a taller cover, and the crack's upper points follow top. At
    // 1.7 the crack starts at y 1.6 and its third point is at 1.02.
    const float top = tall ? 1.7f : 0.45f;
    c.rect(-0.8f, -0.4f, 0.8f, top, palette::withAlpha(palette::kDamageCover, look.damageAlpha));
    const Color crack = art.cracksInTint ? look.tint : palette::kBurnCrack;
    const Color shown = palette::withAlpha(crack, look.damageAlpha);
    // Each line starts where the one before ended, so the three read as a single jagged crack.
    c.line({-0.55f, top - 0.1f}, {-0.1f, -0.05f}, 0.07f, shown);
    c.line({-0.1f, -0.05f}, {0.15f, top * 0.6f}, 0.07f, shown);
    c.line({0.15f, top * 0.6f}, {0.6f, -0.3f}, 0.07f, shown);
}

using enum game::ElementType;

// AA: charcoal with a copper top, and the diode charcoal too: true black would vanish into the
// board.
constexpr std::array<ComponentArt, 10> kArt = {{
    {.type = BATTERY_AA,
     .draw = drawBattery,
     .body = {0.30f, 0.30f, 0.33f, 1},
     .band = {0.80f, 0.52f, 0.20f, 1},
     .caseHalfHeight = 0.36f},
    {.type = BATTERY_9V,
     .draw = drawBattery,
     .body = {0.16f, 0.27f, 0.58f, 1},
     .band = {0.75f, 0.77f, 0.80f, 1},
     .caseHalfHeight = 0.44f},
    {.type = BATTERY_18650,
     .draw = drawBattery,
     .body = {0.10f, 0.52f, 0.34f, 1},
     .band = {0.85f, 0.86f, 0.88f, 1},
     .caseHalfHeight = 0.40f},
    {.type = BATTERY_12V,
     .draw = drawBattery,
     .body = {0.62f, 0.12f, 0.12f, 1},
     .band = {0.20f, 0.20f, 0.22f, 1},
     .caseHalfHeight = 0.46f},
    {.type = RESISTOR, .draw = drawResistor, .body = {0.86f, 0.76f, 0.56f, 1}},
    {.type = POTENTIOMETER, .draw = drawPotentiometer, .body = {0.22f, 0.36f, 0.66f, 1}},
    {.type = FAN_9V, .draw = drawFan, .body = {0.30f, 0.32f, 0.36f, 1}},
    {.type = LED, .draw = drawLed, .pickerTint = game::kRedLedColour, .cracksInTint = true},
    {.type = DIODE_NORMAL, .draw = drawDiode, .body = {0.30f, 0.30f, 0.33f, 1}},
    {.type = SLIDE_SWITCH, .draw = drawSwitch, .body = {0.22f, 0.25f, 0.32f, 1}},
}};

// Runs at compile time. A row out of place, a row without a draw function, or a table whose length
// differs from kAllElementTypes stops the build. A new ElementType therefore needs its row at the
// matching position.
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < kArt.size(); ++i) {
        if (static_cast<std::size_t>(kArt[i].type) != i || !kArt[i].draw) return false;
    }
    return kArt.size() == game::kAllElementTypes.size();
}
static_assert(inEnumerationOrder(), "one picture per ElementType, in enumeration order");

const ComponentArt& artOf(game::ElementType type) {
    // Plain indexing without a bounds check: type must be one of the listed enumerators.
    return kArt[static_cast<std::size_t>(type)];
}

}  // namespace

void drawComponent(ElementCanvas& c, game::ElementType type, const ComponentLook& look) {
    const ComponentArt& art = artOf(type);
    // The pointer needs no null test, since the check on kArt already demands one in every row.
    art.draw(c, art, look);
    drawDamage(c, art, look);
}

// Sets only the tint and leaves the rest of the look at its defaults. The LED gets kRedLedColour,
// and kinds that name no pickerTint get white.
ComponentLook pickerLook(game::ElementType type) {
    ComponentLook look;
    look.tint = artOf(type).pickerTint;
    return look;
}

float ledBrightness(double amperes) {
    constexpr double kVisible = 0.001, kRated = 0.02, kFaintest = 0.2;
    const double magnitude = std::fabs(amperes);
    if (!(magnitude >= kVisible)) return 0;  // NaN too
    const double share = std::log(magnitude / kVisible) / std::log(kRated / kVisible);
    return static_cast<float>(kFaintest + (1 - kFaintest) * std::min(1.0, share));
}

float knobTurnFor(double ohms) {
    constexpr double kLeast = 10, kMost = 1e6;
    if (!(ohms > kLeast)) return 0;
    return static_cast<float>(std::min(1.0, std::log(ohms / kLeast) / std::log(kMost / kLeast)));
}

std::string voltsLabel(double volts) {
    std::ostringstream out;
    // Three significant digits, not three decimals: 3.7 gives "3.7V", 12.34 gives "12.3V" and 9
    // gives "9V".
    out << std::setprecision(3) << volts << 'V';
    return out.str();
}

}  // namespace frontend
