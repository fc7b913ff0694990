#include "frontend/component_art.h"

#include <cmath>
#include <vector>

#include "frontend/palette.h"
#include "game/common/component_kinds.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kLead{0.72f, 0.74f, 0.78f, 1};
constexpr float kLeadWidth = 0.09f;
constexpr float kLabelHeight = 0.42f;

void leads(ElementCanvas& c, float bodyHalfWidth) {
    c.line({-1, 0}, {-bodyHalfWidth, 0}, kLeadWidth, kLead);
    c.line({bodyHalfWidth, 0}, {1, 0}, kLeadWidth, kLead);
}

void plusMark(ElementCanvas& c, Vec2 at, float size, Color color) {
    c.rect(at.x - size, at.y - size * 0.22f, at.x + size, at.y + size * 0.22f, color);
    c.rect(at.x - size * 0.22f, at.y - size, at.x + size * 0.22f, at.y + size, color);
}

void minusMark(ElementCanvas& c, Vec2 at, float size, Color color) {
    c.rect(at.x - size, at.y - size * 0.22f, at.x + size, at.y + size * 0.22f, color);
}

// The nominal voltage printed on a battery whose core is not there to say it.
std::string batteryLabel(game::ElementType type) {
    switch (type) {
        case game::ElementType::BATTERY_AA:
            return "1.5V";
        case game::ElementType::BATTERY_9V:
            return "9V";
        case game::ElementType::BATTERY_18650:
            return "3.7V";
        case game::ElementType::BATTERY_12V:
            return "12V";
        default:
            return {};
    }
}

void drawBattery(ElementCanvas& c, game::ElementType type, const ComponentLook& look) {
    struct Style {
        Color body, band;
        float halfHeight = 0;
    };
    // AA: charcoal with a copper top; true black would vanish into the board.
    Style style{{0.30f, 0.30f, 0.33f, 1}, {0.80f, 0.52f, 0.20f, 1}, 0.36f};
    if (type == game::ElementType::BATTERY_9V)
        style = {{0.16f, 0.27f, 0.58f, 1}, {0.75f, 0.77f, 0.80f, 1}, 0.44f};
    if (type == game::ElementType::BATTERY_18650)
        style = {{0.10f, 0.52f, 0.34f, 1}, {0.85f, 0.86f, 0.88f, 1}, 0.40f};
    if (type == game::ElementType::BATTERY_12V)
        style = {{0.62f, 0.12f, 0.12f, 1}, {0.20f, 0.20f, 0.22f, 1}, 0.46f};

    const float h = style.halfHeight;
    c.rect(-0.95f, -h, 0.78f, h, style.body);
    c.rect(0.55f, -h, 0.78f, h, style.band);
    c.rect(0.78f, -h * 0.4f, 0.92f, h * 0.4f, kLead);  // the positive cap
    // Small marks clear of the terminal dots leave room for the widest label ("3.7V").
    plusMark(c, {0.41f, 0}, 0.1f, palette::kWhite);
    minusMark(c, {-0.68f, 0}, 0.1f, palette::kWhite);
    c.label(look.valueText.empty() ? batteryLabel(type) : look.valueText, {-0.135f, 0}, 0.38f,
            palette::kWhite);
}

void drawBands(ElementCanvas& c, const ComponentLook& look, Color body) {
    c.rect(-0.7f, -0.24f, 0.7f, 0.24f, body);
    const std::array<float, 3> at = {-0.42f, -0.17f, 0.08f};
    for (std::size_t i = 0; i < 3; ++i) {
        const Color band = look.bands ? (*look.bands)[i] : Color{0, 0, 0, 1};
        c.rect(at[i] - 0.07f, -0.24f, at[i] + 0.07f, 0.24f, band);
    }
}

std::string ohms(const std::string& value) {
    if (value.empty()) return value;
    return value + "\xCE\xA9";  // Ω
}

void drawResistor(ElementCanvas& c, const ComponentLook& look) {
    leads(c, 0.7f);
    drawBands(c, look, {0.86f, 0.76f, 0.56f, 1});
    c.label(ohms(look.valueText), {0, 0.62f}, kLabelHeight, palette::kText);
}

void drawPotentiometer(ElementCanvas& c, const ComponentLook& look) {
    leads(c, 0.7f);
    c.rect(-0.7f, -0.28f, 0.7f, 0.28f, {0.22f, 0.36f, 0.66f, 1});
    c.rect(-0.45f, -0.06f, 0.45f, 0.06f, {0.12f, 0.16f, 0.26f, 1});    // the track
    c.line({-0.45f, -0.42f}, {0.38f, 0.36f}, 0.08f, palette::kWhite);  // the adjuster arrow
    c.polygon({{0.5f, 0.48f}, {0.22f, 0.40f}, {0.44f, 0.18f}}, palette::kWhite);
    c.label(ohms(look.valueText), {0, 0.66f}, kLabelHeight, palette::kText);
}

void drawFan(ElementCanvas& c, const ComponentLook& look) {
    c.line({-1, 0}, {-0.55f, 0}, kLeadWidth, kLead);
    c.line({0.55f, 0}, {1, 0}, kLeadWidth, kLead);
    c.rect(-0.55f, -0.3f, 0.55f, 0.22f, {0.30f, 0.32f, 0.36f, 1});  // the motor
    const Vec2 hub{0, 0.85f};
    c.sprite(SpriteShape::Disc, hub, 1.9f, {0.16f, 0.18f, 0.21f, 1});
    c.sprite(SpriteShape::Ring, hub, 1.9f, {0.55f, 0.58f, 0.63f, 1});
    const float base = look.bladeDegrees * 3.14159265f / 180.0f;
    for (int blade = 0; blade < 3; ++blade) {
        const float a = base + static_cast<float>(blade) * 2.0943951f;
        auto point = [&](float radius, float offset) {
            return Vec2{hub.x + radius * std::cos(a + offset),
                        hub.y + radius * std::sin(a + offset)};
        };
        c.polygon(
            {point(0.12f, -0.9f), point(0.8f, -0.28f), point(0.82f, 0.12f), point(0.12f, 0.9f)},
            {0.55f, 0.78f, 0.95f, 1});
    }
    c.sprite(SpriteShape::Disc, hub, 0.32f, {0.85f, 0.87f, 0.9f, 1});
    c.label(look.valueText, {0, -0.62f}, kLabelHeight, palette::kText);
}

void drawLed(ElementCanvas& c, const ComponentLook& look) {
    leads(c, 0.4f);
    const Color dim = lerp(look.tint, {0.1f, 0.1f, 0.12f, 1}, 0.55f * (1.0f - look.glow));
    c.rect(-0.44f, -0.34f, 0.44f, -0.2f, lerp(look.tint, palette::kBlack, 0.35f));  // the rim
    c.sprite(SpriteShape::Disc, {0, 0.02f}, 0.78f, dim);
    c.sprite(SpriteShape::Disc, {-0.12f, 0.14f}, 0.22f, palette::withAlpha(palette::kWhite, 0.55f));
    if (look.glow > 0) {
        c.sprite(SpriteShape::Glow, {0, 0.02f}, 3.2f, palette::withAlpha(look.tint, look.glow));
        c.sprite(SpriteShape::Glow, {0, 0.02f}, 1.3f, palette::withAlpha(look.tint, look.glow));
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

void drawDiode(ElementCanvas& c, const ComponentLook& look) {
    leads(c, 0.55f);
    c.rect(-0.55f, -0.22f, 0.55f, 0.22f, {0.30f, 0.30f, 0.33f, 1});  // charcoal: black would vanish
    c.rect(0.3f, -0.22f, 0.42f, 0.22f, {0.82f, 0.84f, 0.87f, 1});    // the cathode bar
    c.polygon({{-0.3f, -0.15f}, {-0.3f, 0.15f}, {0.12f, 0}}, {0.82f, 0.84f, 0.87f, 1});
    c.rect(0.12f, -0.15f, 0.17f, 0.15f, {0.82f, 0.84f, 0.87f, 1});
    c.label(look.valueText, {0, 0.55f}, kLabelHeight, palette::kText);
}

void drawSwitch(ElementCanvas& c, const ComponentLook& look) {
    c.line({0, 1}, {0, 0.55f}, kLeadWidth, kLead);
    c.line({-1, 0}, {-0.85f, 0}, kLeadWidth, kLead);
    c.line({0.85f, 0}, {1, 0}, kLeadWidth, kLead);
    c.rect(-0.85f, -0.3f, 0.85f, 0.55f, {0.22f, 0.25f, 0.32f, 1});
    c.rect(-0.62f, 0.02f, 0.62f, 0.32f, {0.06f, 0.06f, 0.08f, 1});  // the slot
    c.rect(-0.6f, -0.02f, -0.05f, 0.36f, palette::withAlpha(palette::kWhite, look.leftLeverAlpha));
    c.rect(0.05f, -0.02f, 0.6f, 0.36f, palette::withAlpha(palette::kWhite, look.rightLeverAlpha));
    // The contact joined to the base lights up; the lever picture stands on the other side.
    const Color on{0.4f, 0.9f, 0.5f, 1};
    c.sprite(SpriteShape::Disc, {-0.62f, -0.15f}, 0.16f, look.leftContactJoined ? on : kLead);
    c.sprite(SpriteShape::Disc, {0.62f, -0.15f}, 0.16f, look.leftContactJoined ? kLead : on);
}

void drawDamage(ElementCanvas& c, game::ElementType type, const ComponentLook& look) {
    if (look.damageAlpha <= 0) return;
    const bool tall = game::componentKind(type).twoRowsHigh();
    const float top = tall ? 1.7f : 0.45f;
    c.rect(-0.8f, -0.4f, 0.8f, top, {0.09f, 0.07f, 0.05f, 0.85f * look.damageAlpha});
    const Color crack = type == game::ElementType::LED ? look.tint : Color{1.0f, 0.45f, 0.1f, 1};
    const Color shown = palette::withAlpha(crack, look.damageAlpha);
    c.line({-0.55f, top - 0.1f}, {-0.1f, -0.05f}, 0.07f, shown);
    c.line({-0.1f, -0.05f}, {0.15f, top * 0.6f}, 0.07f, shown);
    c.line({0.15f, top * 0.6f}, {0.6f, -0.3f}, 0.07f, shown);
}

}  // namespace

void drawComponent(ElementCanvas& c, game::ElementType type, const ComponentLook& look) {
    switch (type) {
        case game::ElementType::BATTERY_AA:
        case game::ElementType::BATTERY_9V:
        case game::ElementType::BATTERY_18650:
        case game::ElementType::BATTERY_12V:
            drawBattery(c, type, look);
            break;
        case game::ElementType::RESISTOR:
            drawResistor(c, look);
            break;
        case game::ElementType::POTENTIOMETER:
            drawPotentiometer(c, look);
            break;
        case game::ElementType::FAN_9V:
            drawFan(c, look);
            break;
        case game::ElementType::LED:
            drawLed(c, look);
            break;
        case game::ElementType::DIODE_NORMAL:
            drawDiode(c, look);
            break;
        case game::ElementType::SLIDE_SWITCH:
            drawSwitch(c, look);
            break;
    }
    drawDamage(c, type, look);
}

}  // namespace frontend
