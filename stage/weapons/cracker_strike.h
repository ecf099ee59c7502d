// The ice cracker (weapon 1) and the thunder strike (weapon 2).
//
// The ice cracker TVGCracker (kind 3) is held at the buster for 9 ticks and then flies 4 px a
// tick up, down or straight on; a wall breaks it into six shards TVGMini (kind 4) that fly
// outward through walls. The thunder strike TElekronStrike (kind 5) is held for 8 ticks, then
// flies 4 px a tick forward, flickering; whatever it hits splits it into two TMiniStrike
// (kind 6), one flying up and one down, each hitting once and never used up.
#pragma once

#include <cstdint>

#include "stage/hero_attack.h"

namespace vqx {

class TVGCracker : public TVAObj {
 public:
  // Animation entries: 0-2 held at the buster (3 ticks each), 3 flying.
  enum Entry : int { HeldFirst = 0, HeldLast = 2, Flying = 3 };
  // Aim 0 up-diagonal (45 degrees, 135 facing left), 1 down-diagonal (315, 225), 2 straight
  // (0, 180).
  TVGCracker(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, int aim);
  void Action() override;
  // Leaves without an explosion.
  void Explode() override;
  void HitTarget(TEnemy* target) override;  // "athit"

  int FAngle = 0;
};

class TVGMini : public TVAObj {
 public:
  TVGMini(TGame* game, double x, double y, TVoltaro* owner, int angle);
  void Action() override;
  void Explode() override;  // without an explosion
  void HitTarget(TEnemy* target) override;

  int FAngle = 0;
};

class TElekronStrike : public TVAObj {
 public:
  // Animation entries: 0-3 held at the buster (2 ticks each), 4-5 flying, 6 the jump back
  // to 4.
  enum Entry : int { HeldFirst = 0, HeldLast = 3, FlyingFirst = 4 };
  TElekronStrike(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
  // The frame's colour row moves one cell down on ticks where the counter mod 6 is below 3.
  void Draw(uint8_t visible) override;
  // Splits (also on an enemy attack, target null): "thunder", HP 0.
  void HitTarget(TEnemy* target) override;
};

class TMiniStrike : public TVAObj {
 public:
  enum Vertical : uint8_t { Up = 0, Down = 1 };
  TMiniStrike(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, uint8_t vertical);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Leaves with its explosion, silently.
  void Reflect() override;
  // One hit: the touch box goes.
  void HitTarget(TEnemy* target) override;

  uint8_t FVertical = Up;
};

}  // namespace vqx
