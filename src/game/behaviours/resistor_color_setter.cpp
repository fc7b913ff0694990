#include "game/behaviours/resistor_color_setter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app_log.h"

namespace game {

ResistorColorSetter::ResistorColorSetter(engine::Scene& scene) : scene_(scene) {}

ResistorColorSetter::~ResistorColorSetter() {
    scene_.tweens().kill(fade_);
}

std::string ResistorColorSetter::bandDigits(float value) {
    if (!std::isfinite(value)) return {};
    // A 32-bit value carries seven significant digits; more would show its binary dust
    // (4.7 would read 4.69999981).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    const double rounded = std::strtod(buffer, nullptr);
    std::snprintf(buffer, sizeof buffer, "%.9f", rounded);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

void ResistorColorSetter::setBand(int band, engine::Color color) {
    switch (band) {
        case 1:
            band1 = color;
            break;
        case 2:
            band2 = color;
            break;
        case 3:
            band3 = color;
            break;
        default:
            break;
    }
}

void ResistorColorSetter::setBandFromCharacter(int band, char digit) {
    // Only digits have a colour; a sign or a decimal point leaves the band black.
    if (digit >= '0' && digit <= '9')
        setBand(band, colorCodes[static_cast<std::size_t>(digit - '0')]);
}

void ResistorColorSetter::setColors(float value) {
    const engine::Color black{0, 0, 0, 1};
    band1 = band2 = band3 = black;
    // No resistor has a negative value; its bands say nothing rather than something wrong.
    if (!(value >= 0)) return;
    const std::string digits = bandDigits(value);
    if (digits.empty()) return;
    setBandFromCharacter(1, digits[0]);
    std::size_t multiplier = 0;
    if (digits.size() >= 2) {
        APP_LOG("rawStrVal:" << digits);
        APP_LOG("rawStrVal[1]:" << digits[1]);
        if (value >= 10) setBandFromCharacter(2, digits[1]);
        multiplier = digits.size() >= 3 ? digits.size() - 2 : 0;
    }
    // Beyond nine further digits there is no colour; the band stays black.
    if (multiplier <= 9) setBand(3, colorCodes[multiplier]);
}

void ResistorColorSetter::activateDamagedSprite(bool status) {
    scene_.tweens().kill(fade_);
    fade_ = {};
    damagedBase.visible = status;
    if (!status) return;
    damagedBase.color = {1, 1, 1, 0};
    fade_ = scene_.tweens().fade(damagedBase.color.a, 1.0f, 1.0);
}

}  // namespace game
