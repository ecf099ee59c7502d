// Common floating enemies: the mine TCfn24 (bobs, and rides the liquid surface once it rose
// into it) and the wave flyer TOndulo (flies a wave, or leaps out of the liquid in a stage
// with a liquid surface).
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TCfn24 : public TEnemy {
 public:
  // The entries of its record's animation: bobbing from eBob to the jump eBobLoop.
  enum TEntry : int { eBob = 0, eBobLoop = 2 };

  TCfn24(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  void HeroTouched() override;
  void Die() override;

  uint8_t FBobDown = 1;    // 1 moving down, 0 up
  uint8_t FOnSurface = 0;  // riding the liquid surface

 private:
  void Burst(int power);
};

class TOndulo : public TEnemy {
 public:
  // The entries of its record's animation: flying from eFly to the jump eFlyLoop.
  enum TEntry : int { eFly = 0, eFlyLoop = 2 };

  TOndulo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;

  double FTravel = 0;  // pixels flown since the last turn
};

}  // namespace vqx
