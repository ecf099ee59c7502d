// Small pieces that the jungle stage's objects share.
#pragma once

#include <cstddef>

#include "engine/object.h"

namespace vqx::rendo {

// Enters an animation entry at its first tick.
inline void Restart(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
}

// The tick on which the current entry's duration runs out.
inline bool AtLastTick(const TRealObj& o) {
  return o.FAnimIndex >= 0 && o.FAnimIndex < kAnimEntries &&
         o.FAnimTick + 1 == o.FAnimDurations[static_cast<size_t>(o.FAnimIndex)];
}

}  // namespace vqx::rendo
