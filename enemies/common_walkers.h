// Common walkers and hoppers: the tank TBTank (its lower body goes first, then the rider
// swoops at the hero), the helmet TCapulo (hides, opens, hops and fires), the frog TBufoli
// (jumps at the hero, rides conveyors in "morbek2"), the step walker TPForce (28-pixel steps)
// and the spiked crawler TSTribulo (only the bubble-bomb weapons hurt it).
#pragma once

#include <cstdint>

#include "engine/parse.h"
#include "stage/enemy.h"

namespace vqx {

class TBTank : public TEnemy {
 public:
  // The entries of its record's animation: the tank drives from eDrive to the jump
  // eDriveLoop; the rider flies in eRider (held).
  enum TEntry : int { eDrive = 0, eDriveLoop = 2, eRider = 3 };

  TBTank(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  bool HitByShot(TVAObj* shot) override;

  uint8_t FPhase = 0;  // 0 tank, 1 rider
  int FBaseHP = 0;
  TRect FBaseBox{14, 30, 33, 47};
  double FSwoopSpeed = 0;

 private:
  void Drive();
  void Swoop();
};

class TCapulo : public TEnemy {
 public:
  // The entries of its record's animation: hidden in eHide (held); opening from eOpen; looking
  // in eLook; hopping in eHop; walking (and firing) in eWalk, then the jump eWalkLoop back to
  // eLook; closing from eClose to the jump eCloseLoop back to eHide.
  enum TEntry : int { eHide = 0, eOpen = 1, eLook = 3, eHop = 4, eWalk = 5, eWalkLoop = 6, eClose = 7, eCloseLoop = 8 };

  TCapulo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;

  int FHideTime = 0;
};

class TBufoli : public TEnemy {
 public:
  // The entries of its record's animation: sitting from eSit to eSitLast, then the jump
  // eSitLoop (after two loops at eSitLast it jumps); jumping in eJump (held).
  enum TEntry : int { eSit = 0, eSitLast = 2, eSitLoop = 3, eJump = 4 };

  TBufoli(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;

 private:
  void RideConveyor();
  void Jump();
};

class TPForce : public TEnemy {
 public:
  // The entries of its record's animation: standing in eStand, lifting its foot from eLift,
  // the 28-pixel step at the start of eStep, landing in eLand, then the jump eLoop back to
  // eLift.
  enum TEntry : int { eStand = 0, eLift = 1, eStep = 3, eLand = 4, eLoop = 5 };

  TPForce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
};

class TSTribulo : public TEnemy {
 public:
  // The entries of its record's animation: crawling from eCrawl to the jump eCrawlLoop;
  // stopped in eStop (held).
  enum TEntry : int { eCrawl = 0, eCrawlLoop = 2, eStop = 5 };

  TSTribulo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void CheckSpawn() override;
  void Respawn() override;
  void ShotArrived(TVAObj* shot) override;

  int FStunTimer = 0;
  double FSpeed = 0;
  uint8_t FSpawnAllowed = 1;
};

}  // namespace vqx
