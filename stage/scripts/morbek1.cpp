// The first fortress stage's unit: its checkpoint, the camera's left limit in the first
// section, and the map read again after a restart in section 8.
#include <memory>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/stagedata.h"
#include "stage/hero.h"
#include "stage/scripts/units.h"

namespace vqx {

namespace {

class TMorbek1Unit : public TStageUnit {
 public:
  void SectionScript(TGame& g, int scene, int previous, uint8_t) override {
    if (scene == 3 && previous == 2) g.FCheckpoint = 3;
  }
  void StageFrameHooks(TGame& g) override {
    const TVoltaro* hero = g.FVoltaro;
    if (g.FSceneNo == 0 && hero) g.FCamera->SetLeft(hero->FX > 2128 && hero->FY < 512 ? 2048 : 0);
  }
  void RestartFixups(TGame& g) override {
    if (g.FSceneNo == 8 && g.FStage) {
      TSTGList::Reload(g.FPlatform.files, *g.FStage, "stg\\morbek1.dat");
      for (int row = 5; row <= 8; ++row) g.SetFrontChip(336, row, kNoChip);
    }
  }
};

}  // namespace

std::unique_ptr<TStageUnit> MakeMorbek1Unit() { return std::make_unique<TMorbek1Unit>(); }

}  // namespace vqx
