#pragma once
// The house adverts on screen: the banner strip under the board, the full-screen card above
// everything, and the cover while a rewarded advert is fetched.
#include "frontend/screen_transform.h"
#include "frontend/ui_kit.h"
#include "game/ads/ad_loading_screen.h"
#include "game/ads/house_ads.h"

namespace frontend {

// Laid out after the toolbox, whose simulate button it stays clear of; answers the strip's
// height in pixels (0 without a banner) so the board's hints can sit above it.
float layoutAdvertBanner(UiKit& ui, const game::HouseAdSdk& ads, const ScreenTransform& transform);
// Laid out last: the card takes every press while it shows.
void layoutAdvertCard(UiKit& ui, game::HouseAdSdk& ads, const game::AdLoadingScreen& loading,
                      const ScreenTransform& transform);

}  // namespace frontend
