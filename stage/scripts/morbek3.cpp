// The third fortress stage's unit: its checkpoints, the pool that fills in sections 12 to 15
// with its liquid surface, and the spotlight sections 1 to 3.
#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/spotlight.h"
#include "stage/scripts/units.h"

namespace vqx {

namespace {

class TMorbek3Unit : public TSpotlightUnit {
 public:
  void SectionScript(TGame& game, int scene, int previous, uint8_t weather) override;
  // A checkpoint of 7 becomes 6, and one of 0 becomes 6 once the hero is past x 2048.
  void StageFrameHooks(TGame& g) override {
    const TVoltaro* hero = g.FVoltaro;
    if (g.FCheckpoint == 7) g.FCheckpoint = 6;
    if (g.FCheckpoint == 0 && hero && hero->FX > 2048) g.FCheckpoint = 6;
  }
  // The pool's surface in sections 14 and 15, over the back layer.
  void DrawOverBackLayer(TGame& g, const TTileRange& range) override {
    if (g.FSceneNo == 14 || g.FSceneNo == 15) g.DrawLiquid();
    TakeLight(g, range);
  }
  void DrawFrontBehindObjects(TGame& g, const TTileRange& range) override { DrawNearLight(g, range); }
  bool IsSpotlightSection(const TGame& g) const override { return g.FSceneNo >= 1 && g.FSceneNo <= 3; }
  // Nine 32 x 196 cells across the view, following the camera's X.
  void DrawLiquidSurface(TGame& g, int y, int frame) override {
    const int offX = g.FCamera->X % 32;
    for (int i = 0; i < 9; ++i)
      g.DrawBitmap(g.FLiquidBitmap, 32 * i - offX, y, 32 * frame, 0, 32, 196, kNoMirror, kDrawTransparent, kUpright);
  }
};

void TMorbek3Unit::SectionScript(TGame& g, int scene, int previous, uint8_t) {
  TVoltaro* hero = g.FVoltaro;
  if (scene == 6) {
    g.StopPaletteChange();
  } else if (scene == 12) {
    if (hero) hero->FInWater = 1;
    for (int c = 161; c <= 174; ++c) SetTile(g, c, 98, 30, kAttrSpikes);
  } else if (scene == 14) {
    g.StartPaletteChange("yakueki");
    g.StartLiquid(792);
    for (int c = 161; c <= 174; ++c) SetTile(g, c, 98, g.BackChip(c, 99), kAttrWater);
    if (previous == 13) {
      if (hero) {
        hero->FInWater = 1;
        hero->SetState(hsAir, 0);
      }
      g.FCamera->SetY(g.FCamera->Bottom - 224);
    } else {
      g.FPCStep = g.FPCData.Frames;
    }
  }
}

}  // namespace

std::unique_ptr<TStageUnit> MakeMorbek3Unit() { return std::make_unique<TMorbek3Unit>(); }

}  // namespace vqx
