// Small pieces that the car stage's objects share.
#pragma once

#include <cstdint>

#include "engine/object.h"

namespace vqx::velox {

// Arguments of TGame::StartShake (direction).
inline constexpr int kShakeVertical = 0;
inline constexpr int kShakeHorizontal = 1;

// A step forward for the direction (0 right, 1 left).
inline double Forward(uint8_t dir, double step) { return dir == 0 ? step : -step; }

// Enters an animation entry at its first tick.
inline void Restart(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
}

// The Y that puts the probe at y + d just onto the tile row it met: ((y + d) div 16) x 16 - d.
inline int SnapOnto(int y, int d) { return (y + d) / 16 * 16 - d; }

}  // namespace vqx::velox
