// Small pieces that the haunted castle's objects share.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "engine/object.h"
#include "stage/hero.h"

namespace vqx::duskel {

// Enters an animation entry at its first tick.
inline void Restart(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
}

// The tick on which the current entry's duration runs out.
inline bool LastTick(const TRealObj& o) {
  return o.FAnimIndex >= 0 && o.FAnimIndex < kAnimEntries &&
         o.FAnimTick + 1 == o.FAnimDurations[static_cast<size_t>(o.FAnimIndex)];
}

// Speed in quarter pixels: one fall step, at most 28.
inline void FallStep(TRealObj& o) {
  o.AddY(o.FSpeedY / 4.0);
  if (o.FSpeedY < 28) ++o.FSpeedY;
}

// Y such that y + d lies on the top edge of the tile that holds y + d.
inline int SnapUp(int y, int d) { return (y + d) / 16 * 16 - d; }

// Horizontal distance between the centres of an object and the hero.
inline int CentreDistance(const TRealObj& o, const TVoltaro& hero) {
  return std::abs(o.FX + o.FWidth / 2 - (hero.FX + 16));
}

}  // namespace vqx::duskel
