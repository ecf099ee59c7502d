// The wind fan TBohuu: it blows for 180 ticks at a time (entries 1 and 2), moving a hero in
// front of it (within 127 px across and 73 px up or down) 0.75 px a tick, first toward itself
// and, after each pause (entries 4 to 8, the last of which turns the wind), the other way.
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

// Animation entries of the record "bohuu".
enum : int {
  beStart = 0,  // timed, then the blowing
  beBlow = 1,   // 1-2 blowing ("wind" on the first tick of 1), looping
  beBlowLast = 2,
  bePause = 4,  // 4-8 the pause, back to beBlow through a jump
  beTurn = 8,   // the wind turns on its first tick
};

class TBohuu : public TEnemy {
 public:
  static constexpr int kBlowTicks = 180;
  static constexpr double kPush = 0.75;

  TBohuu(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  // Both stop the wind on channel 6.
  void Die() override;
  void CheckDespawn() override;

  uint8_t FMode = 0;  // 0 the hero moves right, 1 left

 private:
  void FaceHero();
};

}  // namespace vqx
