// The egg bird THennobo, its egg THennoEgg and the chicks THennoSmall.
//
// The bird flies at the hero 2 px a tick and drops its egg once within 32 px of him. The egg
// falls and hatches on a floor into a ring of eight chicks (nine in one of the four
// patterns); the shell halves fly apart, blinking, and fall out of the room. The chicks move
// to their places, and at their tick 90 each sets off at 2 px a tick toward where the hero
// stood then. A bird shot down before it dropped its egg explodes twice and drops twice.
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

// Animation entries of the record "hennobo".
enum : int {
  heFly = 0,      // flying, carrying the egg
  heDropped = 3,  // after the drop
};

class THennobo : public TEnemy {
 public:
  // The drop's reach and how much of the touch and damage boxes the egg took with it.
  static constexpr int kDropReach = 32;
  static constexpr int kEggHeight = 22;

  THennobo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // Faces the hero with its egg.
  void Respawn() override;
  // The explosion and the drop; a second of each 16 px lower while it still had its egg.
  void Die() override;

  uint8_t FDropped = 0;
};

class THennoEgg : public TEAObj {
 public:
  THennoEgg(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Whole: out of view. The shell: once below the camera's bottom limit.
  bool IsGone() override;
  // Shot down: an explosion, no drop.
  void Die() override;

  uint8_t FHatched = 0;
  int FPattern = -1;  // the chicks' pattern 0-3, once hatched

 private:
  void Hatch();
};

class THennoSmall : public TEAObj {
 public:
  THennoSmall(TGame* game, int x, int y, int targetX, int targetY, TVoltaro* hero);
  void Action() override;
  // Out of view and older than 180 ticks.
  bool IsGone() override;
  // It bursts on the hero.
  void HeroTouched() override;
  // Shot down: a drop and the burst.
  void Die() override;

  int FTargetX = 0, FTargetY = 0;
  uint8_t FInPlace = 0;
  double FAngle = 0;  // radians, y downward

 private:
  void Burst();
};

}  // namespace vqx
