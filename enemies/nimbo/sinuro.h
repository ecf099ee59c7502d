// The sine flier TSinuro: 0.75 px a tick in its direction on a sine wave 24 px either side of
// its spawn height, 2 degrees a tick; the wave starts at 180 degrees, so that it first rises.
// It keeps the spawn line's direction: the facing its constructor gives it lasts only until
// its first activation.
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TSinuro : public TEnemy {
 public:
  TSinuro(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The spawn line's direction, and the wave from 180 degrees.
  void Respawn() override;

  int FPhase = 180;  // degrees
};

}  // namespace vqx
