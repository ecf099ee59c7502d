// The hoppo stage's unit: the palette loops of its sections and the tower's camera.
#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/units.h"

namespace vqx {

namespace {

class THoppoUnit : public TStageUnit {
 public:
  void SectionScript(TGame& g, int scene, int, uint8_t) override {
    if (scene == 0 || scene == 3 || scene == 10) g.StopPaletteChange();
  }

  void StageFrameHooks(TGame& g) override {
    const TVoltaro* hero = g.FVoltaro;
    const int s = g.FSceneNo;
    if ((s >= 0 && s <= 2) || s >= 10) {
      LoopPalette(g, "hoppo_stg1", 60);
    } else if (s == 3) {
      LoopPalette(g, "hoppo_stg2", 40);
    } else if (s == 9 && hero) {
      // The tower: the camera may look one screen further right only from the top floor.
      if (hero->FX > 3440 && hero->FY < 288)
        g.FCamera->SetRight(3840);
      else if (hero->FX < 3440 && hero->FY > 288)
        g.FCamera->SetRight(3584);
    }
  }
};

}  // namespace

std::unique_ptr<TStageUnit> MakeHoppoUnit() { return std::make_unique<THoppoUnit>(); }

}  // namespace vqx
