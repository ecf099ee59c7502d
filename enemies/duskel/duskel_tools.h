// Small pieces that the haunted castle's objects share (beside engine/actor_steps.h).
#pragma once

#include <cstddef>
#include <cstdlib>

#include "engine/actor_steps.h"
#include "engine/object.h"
#include "stage/hero.h"

namespace vqx::duskel {

// Horizontal distance between the centres of an object and the hero.
inline int CentreDistance(const TRealObj& o, const TVoltaro& hero) {
  return std::abs(o.FX + o.FWidth / 2 - (hero.FX + 16));
}

}  // namespace vqx::duskel
