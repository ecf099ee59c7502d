/*
 * Runs the kablo stage's palette changes, its corridor tiles and its liquid. SectionScript sets up
 * a section on entry, and StageFrameHooks keeps "kablo" looping outside sections 4 to 7, which
 * leaves the "yakueki" change of section 7 undisturbed there. The drawing methods layer the liquid
 * between two passes over the back chips.
 */
#include "stage/scripts/kablo.h"

#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/units.h"

namespace vqx {

std::unique_ptr<TStageUnit> MakeKabloUnit() { return std::make_unique<TKabloUnit>(); }

TKabloUnit* KabloUnitOf(TGame& game) { return dynamic_cast<TKabloUnit*>(game.FStageUnit.get()); }

void TKabloUnit::SectionScript(TGame& g, int scene, int, uint8_t) {
  TVoltaro* hero = g.FVoltaro;
  switch (scene) {
    case 0:
    case 14:
      g.StopPaletteChange();
      break;
    case 5:
      // The flooded corridor drained: spikes at its bottom.
      if (hero) hero->FInWater = 1;
      for (int c = 129; c <= 142; ++c) SetTile(g, c, 70, 269, kAttrSpikes);
      break;
    case 7:
      g.StartPaletteChange("yakueki");
      if (hero) {
        hero->FInWater = 1;
        hero->SetState(hsAir, 0);
      }
      g.StartLiquid(848);
      // The same fourteen tiles that section 5 turns to spikes become water here, so each entry
      // overwrites the other's state.
      for (int c = 129; c <= 142; ++c) SetTile(g, c, 70, 124, kAttrWater);
      g.FCamera->SetY(g.FCamera->Bottom - 224);
      break;
    case 8:
      if (g.FPCState == kPcIdle) {
        g.StartPaletteChange("yakueki");
        // Jumps to one step before the end, so "yakueki" is nearly complete at once; when the step
        // reaches Frames, StageFrameHooks goes over to "kablo".
        g.FPCStep = g.FPCData.Frames - 1;
      }
      g.StartLiquid(848);
      break;
    case 12:
      g.StartLiquid(848);
      break;
    default:
      break;
  }
}

void TKabloUnit::StageFrameHooks(TGame& g) {
  const int s = g.FSceneNo;
  if ((s < 4 || s > 7) && (g.FPCState == kPcIdle || g.FPCStep == g.FPCData.Frames)) {
    g.StopPaletteChange();
    g.StartPaletteChange("kablo");
  }
}

void TKabloUnit::RestartFixups(TGame& g) { g.StopPaletteChange(); }

bool TKabloUnit::DrawBackPass(TGame& g, const TTileRange& range) {
  const TStageData& stage = StageMapOf(g);
  ForEachChip(range, stage.Layer1, [&](uint16_t chip, int x, int y) {
    if (chip == FSpecialChip) DrawChip(g, chip, x, y, kDrawOpaque);
  });
  g.DrawLiquid();
  ForEachChip(range, stage.Layer1, [&](uint16_t chip, int x, int y) {
    // The test uses the map's chip, before ShownChip replaces it, so each tile falls into exactly
    // one of the two passes.
    if (chip != FSpecialChip) DrawChip(g, ShownChip(g, chip), x, y, kDrawOpaque);
  });
  return true;
}

void TKabloUnit::DrawLiquidSurface(TGame& g, int y, int frame) {
  for (int i = 0; i < 6; ++i)
    g.DrawBitmap(g.FLiquidBitmap, 16 + 32 * i, y, 32 * frame, 0, 32, 32, kNoMirror, kDrawTransparent, kUpright);
  g.DrawBitmap(g.FLiquidBitmap, 208, y, 32 * frame, 0, 16, 32, kNoMirror, kDrawTransparent, kUpright);
}

}  // namespace vqx
