// Small pieces that the nimbo stage's objects share.
#pragma once

#include <cstdint>

#include "engine/object.h"
#include "stage/hero.h"

namespace vqx {

// The direction of an object at x that faces the hero: 0 (right) when x is below the hero's
// X, else 1 (left); 1 without a hero.
inline uint8_t FacingHero(int x, const TVoltaro* hero) { return hero && x < hero->FX ? 0 : 1; }

// Enters an animation entry at its first tick.
inline void SetEntry(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
}

// One step of a value toward a target by at most `step`, never past it.
inline int StepToward(int value, int target, int step) {
  if (value < target) return value + (target - value < step ? target - value : step);
  if (value > target) return value - (value - target < step ? value - target : step);
  return value;
}

}  // namespace vqx
