// The kablo stage's unit: the flooded corridors and the rising liquid, which shows only
// behind the back layer's special chip.
#pragma once

#include <cstdint>

#include "engine/stage_unit.h"

namespace vqx {

class TKabloUnit : public TStageUnit {
 public:
  void SectionScript(TGame& game, int scene, int previous, uint8_t weather) override;
  void StageFrameHooks(TGame& game) override;
  void RestartFixups(TGame& game) override;
  // The back layer is drawn opaque: first the special chip's tiles (unanimated), then the
  // liquid, then every other chip, so that the liquid shows only behind the special chip.
  bool DrawBackPass(TGame& game, const TTileRange& range) override;
  // Six 32 x 32 cells from view column 16 and one 16 x 32 cell at 208: the surface covers
  // view columns 16 to 223 whatever the camera's X.
  void DrawLiquidSurface(TGame& game, int y, int frame) override;

  uint16_t FSpecialChip = 0;  // the back chip behind which the liquid shows
};

// The kablo unit while kablo is the current stage, else null.
TKabloUnit* KabloUnitOf(TGame& game);

}  // namespace vqx
