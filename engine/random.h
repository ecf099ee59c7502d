// The game's one random generator.
#pragma once

#include <cstdint>

namespace vqx {

void RandSeed(uint32_t seed);
uint32_t RandSeedValue();
// 0 to n - 1 with equal chance; 0 when n <= 0.
int Random(int n);

}  // namespace vqx
