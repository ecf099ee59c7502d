// Small pieces shared by the ice stage's objects: entry jumps, steps by the facing, the fall
// with a speed cap and the snap onto a floor, and tile reads by map cell.
#pragma once

#include <cstdint>

#include "engine/actor_steps.h"
#include "engine/game.h"
#include "engine/object.h"

namespace vqx::glacio {

// The animation goes to `entry`, at its first tick.
inline void GoToEntry(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
}

// A step forward by the facing (0 right, 1 left).
inline double Forward(uint8_t dir, double step) { return dir == 0 ? step : -step; }

// One tick of falling: Y moves by the vertical speed (quarter pixels), which then grows by 1
// while it is below `cap`.
inline void Fall(TRealObj& o, int cap) {
  o.AddY(o.FSpeedY / 4.0);
  if (o.FSpeedY < cap) ++o.FSpeedY;
}

// Onto the floor under the probe `d` pixels below the top: Y := ((Y + d) div 16) x 16 - d.
inline void SnapDown(TRealObj& o, int d) { o.SetY(SnapOntoTile(o.FY, d)); }

// The attribute of map cell (column, row) of the current stage; 15 off the map.
inline uint8_t CellAttr(const TGame& g, int column, int row) {
  return column < 0 || row < 0 ? uint8_t{15} : g.TileAttr(column * 16, row * 16);
}

}  // namespace vqx::glacio
