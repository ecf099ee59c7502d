/*
 * Stores the light point in view pixels and later draws the front chips around it; DrawNearLight
 * reads only what TakeLight stored, so TakeLight must run first.
 */
#include "stage/scripts/spotlight.h"

#include <cstdint>

#include "engine/game.h"
#include "engine/stagemap.h"
#include "stage/hero.h"

namespace vqx {

void TSpotlightUnit::TakeLight(const TGame& game, const TTileRange& range) {
  FSpotlight = IsSpotlightSection(game);
  FLit = false;
  FLightX = FLightY = 0;
  if (!FSpotlight) return;
  const TVoltaro* hero = game.FVoltaro;
  const int hx = hero ? hero->FX : 0, hy = hero ? hero->FY : 0;
  FLit = hero != nullptr;
  // A hero at X 500 with the camera at 400 gives 108.
  FLightX = ViewCoord(int64_t{hx} + 8 - range.CamX);
  FLightY = ViewCoord(int64_t{hy} + 8 - range.CamY);
}

void TSpotlightUnit::DrawNearLight(TGame& game, const TTileRange& range) const {
  if (FSpotlight && FLit) DrawFrontNearLight(game, range, FLightX, FLightY);
}

}  // namespace vqx
