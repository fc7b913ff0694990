#pragma once
// The house adverts' cards: circuit tips and invitations from the game itself. Each card names a
// small drawing that the front end draws in code.
#include <cstdint>
#include <span>
#include <string_view>

namespace game {

enum class TipDrawing : std::uint8_t {
    LedWithResistor,
    ParallelBranches,
    SeriesBatteries,
    ShortCircuit,
    NextChallenge,
};

struct HouseAdCard {
    std::string_view title;
    std::string_view body;
    std::string_view bannerLine;  // the one line a banner strip has room for
    TipDrawing drawing;
};

std::span<const HouseAdCard> houseAdCards();

}  // namespace game
