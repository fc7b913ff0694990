#pragma once
// The game's colours, in one place so the board, the toolbox and the menus agree. The colours
// that tell states apart are checked against the common colour-vision deficiencies by the
// front end's tests: keep them apart when changing one.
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
// The button that goes ahead (create, play, start).
inline constexpr engine::Color kGo{0.16f, 0.55f, 0.3f, 1};
inline constexpr engine::Color kText{0.93f, 0.95f, 0.97f, 1};
inline constexpr engine::Color kTextDim{0.62f, 0.67f, 0.73f, 1};
inline constexpr engine::Color kAccent{0.20f, 0.75f, 1.0f, 1};
// Deep enough to stand apart from the wires for players without red or green cones.
inline constexpr engine::Color kAlert{0.9f, 0.15f, 0.15f, 1};
// A level goal not met yet: calmer than the alert red of a short circuit or a burst.
inline constexpr engine::Color kMissedGoal{1.0f, 0.72f, 0.2f, 1};
// A star won, and one still to win.
inline constexpr engine::Color kStar{1.0f, 0.82f, 0.25f, 1};
inline constexpr engine::Color kStarEmpty{0.36f, 0.40f, 0.46f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kBlack{0, 0, 0, 1};

// Component leads and the switch's open contact.
inline constexpr engine::Color kLead{0.72f, 0.74f, 0.78f, 1};
// The switch contact its base is joined to.
inline constexpr engine::Color kContactJoined{0.4f, 0.9f, 0.5f, 1};
// The placement ghost's tint where the part fits, and where something is in the way.
inline constexpr engine::Color kGhostFits{1, 1, 1, 0.45f};
inline constexpr engine::Color kGhostBlocked{1, 0.25f, 0.25f, 0.7f};
// A damaged part: a dark cover with cracks (an LED's in its own colour).
inline constexpr engine::Color kDamageCover{0.09f, 0.07f, 0.05f, 0.85f};
inline constexpr engine::Color kBurnCrack{1.0f, 0.45f, 0.1f, 1};

inline engine::Color withAlpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// An LED's body: its colour when fully lit (glow 1), mostly grey when dark (glow 0).
inline engine::Color ledBody(engine::Color tint, float glow) {
    return lerp(tint, {0.1f, 0.1f, 0.12f, 1}, 0.55f * (1.0f - glow));
}

}  // namespace frontend::palette
