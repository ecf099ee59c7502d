// The base of the stages with spotlight sections, where the front layer shows only near the
// hero and behind the objects: the light point follows the hero, and without a hero the front
// layer stays dark there.
#pragma once

#include "engine/stage_unit.h"

namespace vqx {

class TSpotlightUnit : public TStageUnit {
 protected:
  // Whether this is a spotlight section and, in one, the light point (the hero's centre in
  // view pixels): taken after the back-layer chips, before a big background object over the
  // tiles acts, as the pass's own spotlight test.
  void TakeLight(const TGame& game, const TTileRange& range);
  // In a spotlight section with a hero, the front chips near the light point.
  void DrawNearLight(TGame& game, const TTileRange& range) const;

  bool FSpotlight = false;
  bool FLit = false;
  int FLightX = 0, FLightY = 0;
};

}  // namespace vqx
