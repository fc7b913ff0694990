#pragma once
// The resistor's colour bands: first digit, second digit, multiplier.
#include <array>

#include "engine/tweens.h"
#include "game/behaviours/behaviour_context.h"
#include "game/cores/core_behaviours.h"

namespace game {

class ResistorColorSetter final : public ResistorBandsBehaviour {
  public:
    explicit ResistorColorSetter(engine::Scene& scene);
    ~ResistorColorSetter() override;
    ResistorColorSetter(const ResistorColorSetter&) = delete;
    ResistorColorSetter& operator=(const ResistorColorSetter&) = delete;

    engine::Color band1{0, 0, 0, 1};
    engine::Color band2{0, 0, 0, 1};
    engine::Color band3{0, 0, 0, 1};
    // The standard resistor colour code, by digit.
    std::array<engine::Color, 10> colorCodes{{
        {0, 0, 0, 1},            // black
        {0.55f, 0.3f, 0.1f, 1},  // brown
        {1, 0, 0, 1},            // red
        {1, 0.55f, 0, 1},        // orange
        {1, 1, 0, 1},            // yellow
        {0, 0.7f, 0, 1},         // green
        {0, 0, 1, 1},            // blue
        {0.55f, 0, 0.8f, 1},     // violet
        {0.5f, 0.5f, 0.5f, 1},   // grey
        {1, 1, 1, 1},            // white
    }};
    SpriteState damagedBase;

    void setColors(float value) override;
    void activateDamagedSprite(bool status) override;

    // The digits the bands are read from: no group separators, at least one integer digit,
    // up to nine decimals only when there is a fraction ("4700", "4.7").
    static std::string bandDigits(float value);

  private:
    void setBand(int band, engine::Color color);
    void setBandFromCharacter(int band, char digit);

    engine::Scene& scene_;
    engine::TweenId fade_;
};

}  // namespace game
