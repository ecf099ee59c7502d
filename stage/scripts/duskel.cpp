// The duskel stage's unit: its darkness (FUpperLevel) and the palette and chip-animation
// changes of its rooms, the intro tune of the alternative start, the rooms' rewritten walls
// and floors, and the doors that close behind the hero.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/units.h"

namespace vqx {

namespace {

class TDuskelUnit : public TStageUnit {
 public:
  void SectionScript(TGame& game, int scene, int previous, uint8_t weather) override;
  void StageFrameHooks(TGame& game) override;
  void RestartFixups(TGame& game) override;
  void TransitionHooks(TGame& game, uint8_t kind) override;
};

void TDuskelUnit::SectionScript(TGame& g, int scene, int previous, uint8_t) {
  TCamera& cam = *g.FCamera;
  switch (scene) {
    case 0:
      g.StopPaletteChange();
      g.FChipAnimOn = 1;
      g.FUpperLevel = 7;
      cam.SetRight(AddClamped(cam.Right, 96));
      if (g.FAltMusic != 0) {
        g.FBGM->Stop();
        g.FBGM->Play("duskel_intro", kBgmOnce, kBgmNoAlt);
      }
      break;
    case 1:
      cam.SetLeft(AddClamped(cam.Left, 96));
      break;
    case 4:
      g.StopPaletteChange();
      g.FChipAnimOn = 1;
      break;
    case 5:
      g.StopPaletteChange();
      g.FChipAnimOn = 1;
      g.FUpperLevel = 16;
      // Columns 178 to 181 take chips 98, 99, 98, 99 in row 54 and 32, 33, 32, 33 in row 55, since
      // i % 2 alternates the pair.
      for (int i = 0; i < 4; ++i) {
        SetTile(g, 178 + i, 54, static_cast<uint16_t>(98 + i % 2), kAttrSolid);
        SetTile(g, 178 + i, 55, static_cast<uint16_t>(32 + i % 2), kAttrSolid);
      }
      for (int row = 50; row <= 53; ++row) SetTile(g, 191, row, 50, kAttrSolid);
      break;
    case 6:
      g.FCheckpoint = 5;
      break;
    case 7:
      for (int c = 178; c <= 181; ++c) g.SetTileAttr(c, 55, kAttrSolid);
      break;
    case 8:
      // Back from the elder brother's room with the shield: that door stays shut.
      if (previous == 9 && g.FItemSet.test(4)) {
        // The search stops at the first trigger of kind 6 among the first four, so a second one
        // would keep its kind; with no match nothing changes.
        for (int i = 0; i < 4; ++i)
          if (g.FTriggers[static_cast<size_t>(i)].Kind == 6) {
            g.FTriggers[static_cast<size_t>(i)].Kind = 0;
            break;
          }
      }
      break;
    case 12:
      for (int c : {241, 242, 243, 252, 253, 254}) SetTile(g, c, 110, 135, kAttrSolid);
      break;
    case 13:
      for (int row = 75; row <= 78; ++row) {
        g.SetBackChip(247, row, g.BackChip(258, row));
        g.SetBackChip(248, row, g.BackChip(259, row));
      }
      for (int c = 241; c <= 254; ++c)
        for (int row = 70; row <= 97; ++row) g.SetTileAttr(c, row, kAttrEmpty);
      break;
    case 20:
      g.FTriggers[1].Kind = 0;
      g.FTriggers[2].Kind = 0;
      break;
    default:
      break;
  }
}

void TDuskelUnit::StageFrameHooks(TGame& g) {
  // One level every 8 ticks: from 7 the nine steps to 16 take about 72 ticks, and the test against
  // 16 ends the climb there.
  if (g.FSceneNo == 17 && g.FUpperLevel < 16 && g.FTick % 8 == 0) ++g.FUpperLevel;
}

// Repeats the tune start of section 0 in SectionScript, so a change to one belongs in the other
// too.
void TDuskelUnit::RestartFixups(TGame& g) {
  if (g.FSceneNo == 0 && g.FAltMusic != 0) {
    g.FBGM->Stop();
    g.FBGM->Play("duskel_intro", kBgmOnce, kBgmNoAlt);
  }
}

void TDuskelUnit::TransitionHooks(TGame& g, uint8_t kind) {
  const int s = g.FSceneNo;
  if (s == 3) {
    const TVoltaro* hero = g.FVoltaro;
    // The sum is formed in 64 bits so that a very large Left cannot overflow. With Left at 1000
    // the change starts from x 1257 on, and the idle test keeps a running change from being
    // started over.
    if (g.FPCState == kPcIdle && hero && int64_t{hero->FX} > int64_t{g.FCamera->Left} + 256) {
      g.StartPaletteChange("duskel_armor");
      // Chip animation then stays off until SectionScript sets it back, as it does on entering
      // section 4 or 5.
      g.FChipAnimOn = 0;
    }
  } else if (s == 4) {
    if (kind == 3) g.FChipAnimOn = 0;
  } else if (s == 16) {
    if (g.FUpperLevel < 16 && g.FTick % 6 == 0) ++g.FUpperLevel;
  }
}

}  // namespace

std::unique_ptr<TStageUnit> MakeDuskelUnit() { return std::make_unique<TDuskelUnit>(); }

}  // namespace vqx
