// The last fortress stage's unit: the rematch room's ice floor, the capsule room's checkpoint
// and its fade-in, the walking machine's end, and the gale's palette.
#include <algorithm>
#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/object.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/units.h"

namespace vqx {

namespace {

class TMorbek4Unit : public TStageUnit {
 public:
  void SectionScript(TGame& game, int scene, int previous, uint8_t weather) override;
  void StageFrameHooks(TGame& game) override;
  void StartGale(TGame& g) override { g.StartPaletteChange("nimboman_a"); }
};

void TMorbek4Unit::SectionScript(TGame& g, int scene, int, uint8_t) {
  if (scene == 0) {
    g.FRematchSet.reset();
  } else if (scene == 2) {
    // The boss room's floor turns to ice: every ice tile in the room becomes solid with the
    // icy chip six further on. Only tiles on the map can change.
    const TCamera& cam = *g.FCamera;
    const int columns = g.FStage ? g.FStage->Attrs.Columns() : 0;
    const int rows = g.FStage ? g.FStage->Attrs.Rows() : 0;
    const int c0 = std::max(cam.Left / 16, 0), c1 = std::min(cam.Right / 16 - 1, columns - 1);
    const int r0 = std::max(AddClamped(cam.Top / 16, 8), 0), r1 = std::min(cam.Bottom / 16 - 1, rows - 1);
    for (int c = c0; c <= c1; ++c)
      for (int row = r0; row <= r1; ++row)
        if (g.FStage->Attrs.Get(c, row) == kAttrIce) {
          g.SetTileAttr(c, row, kAttrSolid);
          g.SetBackChip(c, row, static_cast<uint16_t>(g.BackChip(c, row) + 6));
        }
  } else if (scene == 10) {
    g.FCheckpoint = 10;
  }
}

void TMorbek4Unit::StageFrameHooks(TGame& g) {
  const int s = g.FSceneNo;
  if (s == 1) {
    if (g.FPCStep == 0) {
      g.StartPaletteChange("morbek4");
      g.PaletteChangeBackward();
    }
  } else if (s == 10) {
    // The section fades in by itself, and its tune starts with the first step. While the hero
    // lies dead the death's own fade-out runs instead, down to the restart at level 0.
    const TVoltaro* hero = g.FVoltaro;
    if (hero && hero->FHP <= 0) return;
    if (g.FFadeLevel == 0) {
      g.StopPaletteChange();
      g.FBGM->Play("morbek4", kBgmLoop, kBgmNoAlt);
      ++g.FFadeLevel;
    } else if (g.FFadeLevel < 16) {
      ++g.FFadeLevel;
    }
  } else if (s == 11) {
    // The walking machine's defeat is over once it stands parked as the first enemy: on to the
    // capsule room.
    const auto* first = g.FEnemies ? dynamic_cast<const TEnemy*>(g.FEnemies->First()) : nullptr;
    if (first && first->IsParkedWalkingMachine()) g.ChangeScene(12, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  }
}

}  // namespace

std::unique_ptr<TStageUnit> MakeMorbek4Unit() { return std::make_unique<TMorbek4Unit>(); }

}  // namespace vqx
