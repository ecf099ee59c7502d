// Small steps that the actors of every stage share: entering an animation entry, the last tick
// of an entry, the quarter-pixel fall, the snap onto a tile row and the one-shot sound.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/game.h"
#include "engine/object.h"
#include "engine/sound.h"

namespace vqx {

// Enters an animation entry at its first tick.
inline void RestartAnim(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
}

// The tick on which the current entry's duration runs out.
inline bool AtLastAnimTick(const TRealObj& o) {
  return o.FAnimIndex >= 0 && o.FAnimIndex < kAnimEntries &&
         o.FAnimTick + 1 == o.FAnimDurations[static_cast<size_t>(o.FAnimIndex)];
}

// One tick of a fall in quarter pixels: Y moves by the vertical speed / 4, which then grows by
// 1 up to 28.
inline void FallStep(TRealObj& o) {
  o.AddY(o.FSpeedY / 4.0);
  if (o.FSpeedY < 28) ++o.FSpeedY;
}

// The Y that puts the probe at y + d just onto the top of the tile row it is in:
// ((y + d) div 16) x 16 - d, truncating toward zero as the tile queries do.
inline int SnapOntoTile(int y, int d) { return (y + d) / 16 * 16 - d; }

// A sound effect played once, forced, on `channel` (by default the first idle one of 2-7).
inline void PlayOnce(TGame& g, std::string_view key, int channel = kSeAnyChannel) {
  g.FSE->Play(key, kSeOnce, channel, kSeForce);
}

}  // namespace vqx
