// Small pieces that the car stage's objects share (beside engine/actor_steps.h).
#pragma once

#include <cstdint>

#include "engine/actor_steps.h"
#include "engine/object.h"

namespace vqx::velox {

// Arguments of TGame::StartShake (direction).
inline constexpr int kShakeVertical = 0;
inline constexpr int kShakeHorizontal = 1;

// A step forward for the direction (0 right, 1 left).
inline double Forward(uint8_t dir, double step) { return dir == 0 ? step : -step; }

}  // namespace vqx::velox
