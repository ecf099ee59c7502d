// The second fortress stage's unit: the palette loops of its sections, also while the hero
// passes between them.
#include <memory>

#include "engine/game.h"
#include "stage/scripts/script_tools.h"
#include "stage/scripts/units.h"

namespace vqx {

namespace {

class TMorbek2Unit : public TStageUnit {
 public:
  void StageFrameHooks(TGame& g) override {
    const int s = g.FSceneNo;
    if (s == 6 || s == 7)
      LoopPalette(g, "morbek2_2", g.FPCData.Frames);
    else
      LoopPalette(g, "morbek2_1", g.FPCData.Frames);
  }
  void RestartFixups(TGame& g) override { g.StopPaletteChange(); }
  void TransitionHooks(TGame& g, uint8_t kind) override {
    const int s = g.FSceneNo;
    auto loop = [&g] { LoopPalette(g, "morbek2_1", g.FPCData.Frames); };
    auto stopRunning = [&g] {
      if (g.FPCState != kPcIdle) g.StopPaletteChange();
    };
    if (s <= 4 || s >= 8) {
      loop();
    } else if (s == 5) {
      if (kind == 2)
        stopRunning();
      else
        loop();
    } else if (kind == 2) {
      stopRunning();
    }
  }
};

}  // namespace

std::unique_ptr<TStageUnit> MakeMorbek2Unit() { return std::make_unique<TMorbek2Unit>(); }

}  // namespace vqx
