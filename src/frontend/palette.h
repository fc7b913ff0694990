#pragma once
// The game's colours, in one place so the board, the toolbox and the menus agree.
#include "engine/vec.h"

namespace frontend::palette {

inline constexpr engine::Color kBackground{0.07f, 0.08f, 0.10f, 1};
inline constexpr engine::Color kBoard{0.12f, 0.14f, 0.17f, 1};
inline constexpr engine::Color kGridLine{0.19f, 0.22f, 0.26f, 1};
inline constexpr engine::Color kGridMajor{0.25f, 0.29f, 0.34f, 1};
inline constexpr engine::Color kWire{0.85f, 0.62f, 0.25f, 1};
inline constexpr engine::Color kPanel{0.10f, 0.12f, 0.15f, 0.92f};
inline constexpr engine::Color kPanelEdge{0.30f, 0.35f, 0.42f, 1};
inline constexpr engine::Color kButton{0.18f, 0.21f, 0.26f, 1};
inline constexpr engine::Color kButtonHot{0.26f, 0.31f, 0.38f, 1};
inline constexpr engine::Color kText{0.93f, 0.95f, 0.97f, 1};
inline constexpr engine::Color kTextDim{0.62f, 0.67f, 0.73f, 1};
inline constexpr engine::Color kAccent{0.20f, 0.75f, 1.0f, 1};
inline constexpr engine::Color kAlert{1.0f, 0.25f, 0.22f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kBlack{0, 0, 0, 1};

inline engine::Color withAlpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

}  // namespace frontend::palette
