// The shield soldier TGardo and its shot TGardoAt.
//
// The soldier stands on its spot, facing the hero (its boxes switch with the facing), shield
// raised. Every 61 ticks it chooses: four times in six a shot (entries 1 to 4, the shot at
// entry 4, carried back to entry 0 by the animation), else a jump at -20 or -24 (entries 6
// and 7). While it shoots or jumps the shield is lowered.
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

// Animation entries of the record "gardo".
enum : int {
  geStand = 0,   // held: counts to the next choice
  geShoot = 1,   // 1-4 the shooting sequence, back to geStand through a jump
  geLower = 3,   // the shield is down in 3 and 4
  geFire = 4,    // the shot on its first tick
  geCrouch = 6,  // timed, then
  geAir = 7,     // held: in the air
};

class TGardo : public TEnemy {
 public:
  static constexpr int kChoiceTicks = 60;

  // Placed a pixel lower than its spawn line says.
  TGardo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;

  // Its boxes when it faces left; facing right it has the record's.
  TRect FLeftTouch{1, 22, 21, 47}, FLeftDamage{10, 22, 21, 47}, FLeftGuard{1, 26, 12, 47}, FLeftSolid{};

 private:
  void Jump();
};

class TGardoAt : public TEAObj {
 public:
  TGardoAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

}  // namespace vqx
