// The rendo stage's unit: the waterfall's palette loop, the tyrant lizard behind sections 3
// and 4, the camera limits around it, and the map read again where the stage's objects
// rewrote it.
#include <memory>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "stage/hero.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/units.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

class TRendoUnit : public TStageUnit {
 public:
  void SectionScript(TGame& game, int scene, int previous, uint8_t weather) override;
  void StageFrameHooks(TGame& g) override {
    if (g.FSceneNo == 0) LoopPalette(g, "taki", g.FPCData.Frames);
  }
  void RestartFixups(TGame& g) override {
    if (g.FSceneNo == 4 && g.FStage) TSTGList::Reload(g.FPlatform.files, *g.FStage, "stg\\rendo.dat");
  }
};

void TRendoUnit::SectionScript(TGame& g, int scene, int previous, uint8_t) {
  TVoltaro* hero = g.FVoltaro;
  TCamera& cam = *g.FCamera;
  if (g.FBackObject) {
    if (scene == 3 || scene == 4) {
      g.FBackObject->FCounter = 0;
      g.FBackObject->FSpeedX = 0;
    } else {
      g.RetireBackObject();
    }
  }
  // The tyrant lizard (TKingBack), behind the tiles, made once.
  auto kingBack = [&g] {
    if (g.FBackObject) return;
    g.FBackObjectOverTiles = 0;
    g.FBackObject = MakeKingBack(g, 0, 0, 0);
  };
  switch (scene) {
    case 0:
      if (hero && hero->FX < 256 && g.FStage) TSTGList::Reload(g.FPlatform.files, *g.FStage, "stg\\rendo.dat");
      break;
    case 3:
      kingBack();
      break;
    case 4:
      if (previous == 5 && hero && (hero->FState == hsAir || hero->FState == hsLadder)) {
        cam.SetLeft(4352);
        cam.SetRight(4864);
      } else {
        cam.SetLeft(AddClamped(cam.Left, -48));
        kingBack();
      }
      break;
    case 5:
      cam.SetRight(AddClamped(cam.Right, 48));
      break;
    case 7:
      cam.SetLeft(AddClamped(cam.Left, 48));
      break;
    case 1:
    case 2:
    case 6:
      g.StopPaletteChange();
      break;
    default:
      if (scene >= 8) g.StopPaletteChange();
      break;
  }
}

}  // namespace

std::unique_ptr<TStageUnit> MakeRendoUnit() { return std::make_unique<TRendoUnit>(); }

}  // namespace vqx
