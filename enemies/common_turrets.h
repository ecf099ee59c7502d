// Common turrets and flyers that shoot: the fixed cannon TDCanon (two bullets a volley,
// diagonal and level volleys in turn), the hovering propeller robot TTPropellern (bullets, and
// bombs on a hero below) and its falling bomb TTPBomb.
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

// Acts only in its firing entry: a shot on its ticks 20 and 80.
class TDCanon : public TEnemy {
 public:
  // The entries of its record's animation: waiting entries from eWait, the firing entry,
  // then the jump back to eWait.
  enum TEntry : int { eWait = 0, eFire = 6, eLoop = 7 };

  TDCanon(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;

  uint8_t FVolley = 0;  // 0 diagonal, 1 level
};

// Hovers around 24 px below its spawn point, fires at counts 120, 150 and 180 of its counter,
// and drops two bombs while it holds its bombing entries over the hero.
class TTPropellern : public TEnemy {
 public:
  // The entries of its record's animation: hovering from eHover to the jump eHoverLoop,
  // bombing from eBomb to the jump eBombLoop.
  enum TEntry : int { eHover = 0, eHoverLoop = 2, eBomb = 3, eBombLoop = 5 };

  TTPropellern(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  void Die() override;

  int FBombTimer = 0;

 private:
  void Fire();
};

// Falls faster and faster until it meets a wall tile or the hero, then bursts.
class TTPBomb : public TEAObj {
 public:
  TTPBomb(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;
  void HeroTouched() override;

 private:
  void Burst();
};

}  // namespace vqx
