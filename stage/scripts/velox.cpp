// The velox stage's unit: the lion-truck road behind sections 13 to 15.
#include <memory>

#include "engine/game.h"
#include "stage/scripts/units.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

class TVeloxUnit : public TStageUnit {
 public:
  // Sections 13 to 15 keep the road (TSisiScroll, drawn over the tiles), made once; every
  // other section takes it away.
  void SectionScript(TGame& g, int scene, int, uint8_t) override {
    if (scene >= 13 && scene <= 15) {
      if (!g.FBackObject) {
        g.FBackObjectOverTiles = 1;
        g.FBackObject = MakeSisiScroll(g);
      }
    } else {
      g.RetireBackObject();
    }
  }
};

}  // namespace

std::unique_ptr<TStageUnit> MakeVeloxUnit() { return std::make_unique<TVeloxUnit>(); }

}  // namespace vqx
