// The nimbo stage's unit: the weather that the sections bring back, the bridge, the
// spotlight sections 3 and 4, and the storm, in which the back-layer pass draws the front
// layer behind the objects with its storm chips swapped.
#pragma once

#include <cstdint>

#include "stage/scripts/spotlight.h"

namespace vqx {

class TNimboUnit : public TSpotlightUnit {
 public:
  void SectionScript(TGame& game, int scene, int previous, uint8_t weather) override;
  // The gale's palette: "nimboman" in the boss's section 11, "teruteru" elsewhere.
  void StartGale(TGame& game) override;
  void DrawOverBackLayer(TGame& game, const TTileRange& range) override;
  // In the storm every front chip, unanimated, with chips 138 to 143 drawn as c + 16 (and
  // FNimboForeground set when one was in range); otherwise the spotlight.
  void DrawFrontBehindObjects(TGame& game, const TTileRange& range) override;
  bool IsSpotlightSection(const TGame& game) const override;
  bool FrontLayerDrawnBehind(const TGame& game) const override;

  // 1 when the last back-layer pass swapped storm chips: the front pass then leaves the front
  // layer out.
  uint8_t FNimboForeground = 0;

 private:
  bool FStorm = false;  // weather 2 at the pass's spotlight test
};

// The nimbo unit while nimbo is the current stage, else null.
TNimboUnit* NimboUnitOf(TGame& game);

}  // namespace vqx
