/*
 * Sets the nimbo stage's weather and camera limits on section entry and swaps front chips during a
 * storm. The drawing methods share state and depend on their order: DrawOverBackLayer notes the
 * storm in FStorm, DrawFrontBehindObjects reads it and sets FNimboForeground, and
 * FrontLayerDrawnBehind answers from that.
 */
#include "stage/scripts/nimbo.h"

#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/units.h"

namespace vqx {

std::unique_ptr<TStageUnit> MakeNimboUnit() { return std::make_unique<TNimboUnit>(); }

TNimboUnit* NimboUnitOf(TGame& game) { return dynamic_cast<TNimboUnit*>(game.FStageUnit.get()); }

void TNimboUnit::SectionScript(TGame& g, int scene, int previous, uint8_t saved) {
  TVoltaro* hero = g.FVoltaro;
  TCamera& cam = *g.FCamera;
  const bool windy = saved == kWeatherGale || saved == kWeatherStorm;
  switch (scene) {
    case 0:
      if (windy) g.SetWeather(saved);
      // Holds for x 1536 to 1791 and y 1105 to 1183; the left limit then moves to 256 short of the
      // right one.
      if (previous != 0 && hero && hero->FX / 256 == 6 && hero->FY > 1104 && hero->FY < 1184)
        cam.SetLeft(AddClamped(cam.Right, -256));
      break;
    case 1:
      if (saved == kWeatherNone && hero && (hero->FX / 256 == 6 || hero->FX / 256 == 10))
        g.SetWeather(kWeatherGale);
      else if (windy)
        g.SetWeather(saved);
      if (hero && hero->FX > 2576) cam.SetLeft(AddClamped(cam.Right, -256));
      break;
    case 2:
    case 3:
    case 4:
      if (saved != kWeatherNone) g.SetWeather(saved);
      break;
    case 5:
      g.FUpperLevel = 16;
      g.StopPaletteChange();
      break;
    case 6:
      // Together the tests mean x 4497 to 4607 and y 224 to 447.
      if (hero && hero->FX > 4496 && hero->FX / 256 == 17 && hero->FY / 224 == 1)
        cam.SetRight(AddClamped(cam.Left, 256));
      break;
    case 10:
      g.SetBackChip(401, 12, 193);
      g.SetBackChip(402, 12, 163);
      g.SetBackChip(403, 12, 194);
      break;
    default:
      break;
  }
}

void TNimboUnit::StartGale(TGame& g) { g.StartPaletteChange(g.FSceneNo == 11 ? "nimboman" : "teruteru"); }

void TNimboUnit::DrawOverBackLayer(TGame& g, const TTileRange& range) {
  TakeLight(g, range);
  FStorm = g.FWeather == kWeatherStorm;
}

void TNimboUnit::DrawFrontBehindObjects(TGame& g, const TTileRange& range) {
  // Cleared on every call, so that an earlier frame's storm does not linger in the answer of
  // FrontLayerDrawnBehind.
  FNimboForeground = 0;
  if (!FStorm) {
    DrawNearLight(g, range);
    return;
  }
  bool replaced = false;
  ForEachChip(range, StageMapOf(g).Layer2, [&](uint16_t chip, int x, int y) {
    if (chip >= 138 && chip <= 143) {
      // Chips 138 to 143 are drawn as 154 to 159. Only the local copy changes, so the map keeps
      // its chips and the usual ones return after the storm.
      chip = static_cast<uint16_t>(chip + 16);
      replaced = true;
    }
    DrawChip(g, chip, x, y, kDrawTransparent);
  });
  if (replaced) FNimboForeground = 1;
}

bool TNimboUnit::IsSpotlightSection(const TGame& g) const { return g.FSceneNo == 3 || g.FSceneNo == 4; }

bool TNimboUnit::FrontLayerDrawnBehind(const TGame&) const { return FNimboForeground != 0; }

}  // namespace vqx
