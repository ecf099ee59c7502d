/*
 * Steps one shared 32-bit seed per draw, even for n <= 0, and scales it to the range.
 */
#include "engine/random.h"

namespace vqx {
namespace {
uint32_t gSeed = 0;
}

void RandSeed(uint32_t seed) { gSeed = seed; }
uint32_t RandSeedValue() { return gSeed; }

int Random(int n) {
  gSeed = gSeed * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<uint64_t>(gSeed) * static_cast<uint32_t>(n)) >> 32);
}

}  // namespace vqx
