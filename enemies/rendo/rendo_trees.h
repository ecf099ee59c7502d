// The jungle's gimmicks that use the map itself: tree regions (TTree) that the flame wheel
// sets on fire, the fire (TTreeFire) eating the tree's tiles and spreading tile by tile;
// beehives (THive) hanging from branches that release bees (TBee), shake when shot and fall
// when their branch burns; and the swinging cage (TJail) of the support bird: a fully charged
// shot cuts its chain, the cage falls away, the bird flies off and the hero owns it.
#pragma once

#include <cstdint>

#include "engine/assets.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

// The chip that marks an empty cell.
inline constexpr uint16_t kNoFrontChip = 65535;
// A front chip that burns: n mod 16 at most 8, and neither 355, 356 nor empty.
bool BurnableChip(uint16_t chip);
// The item bit of the support bird.
inline constexpr int kBirdItemBit = 9;

// A tree region of width x height tiles: its damage box covers them; the flame wheel ignites
// it once where the wheel's centre meets a burnable chip. The shot always goes on.
class TTree : public TEnemy {
 public:
  TTree(TGame* game, int x, int y, TVoltaro* hero, int widthTiles, int heightTiles);
  void Action() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  bool HitByShot(TVAObj* shot) override;
};

// The fire on one tile: it eats the tile's front chip (revealing a ladder where the back chip
// is 47), spreads once to each burnable neighbour on its second loop and dies after three
// loops, leaving a charred trunk where it burnt one. It outlives a section change.
class TTreeFire : public TEFObj {
 public:
  TTreeFire(TGame* game, int x, int y, uint8_t dir);
  void Action() override;
  bool IsGone() override;
  bool OutlivesSectionChange() const override { return true; }

  uint16_t FOldChip = kNoFrontChip;
};

class THive : public TEnemy {
 public:
  enum TEntry : int { eHang = 0, eShake = 1, eShakeRelease = 4, eFall = 20 };
  THive(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void CheckSpawn() override;
  void Respawn() override;
  void ShotArrived(TVAObj* shot) override;

  uint8_t FGone = 0;
  uint8_t FFalling = 0;

 private:
  bool BranchBurnt() const;
  void AddBee(int x, int y, uint8_t dir);
};

class TBee : public TEAObj {
 public:
  enum TEntry : int { eFly = 0, eDead = 5 };
  TBee(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, THive* hive);
  void Action() override;
  void Die() override;

  TRef<THive> FHive;
  double FArcAngle = 0;  // radians
  int FArcX = 0, FArcY = 0;
};

class TJail : public TEnemy {
 public:
  TJail(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void ShotGuarded(TVAObj* shot) override;

  uint8_t FCut = 0;
  double FAngle = 0;  // pi/2 hanging straight down
  double FBirdX = 0, FBirdY = 0;
  uint8_t FBirdFacing = 1;
  const CBitmap8* FBirdBitmap = nullptr;   // "pipo"
  const CBitmap8* FChainBitmap = nullptr;  // "jail_chain"
  double FFallY = 0;
  uint8_t FCageShown = 1;  // the cage and chain pictures are there

 private:
  void Swing();
  void Fall();
  void FlyOff();
};

}  // namespace vqx
