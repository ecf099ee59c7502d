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
  TCapulo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;

  int FHideTime = 0;
};

class TBufoli : public TEnemy {
 public:
  TBufoli(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;

 private:
  void RideConveyor();
  void Jump();
};

class TPForce : public TEnemy {
 public:
  TPForce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
};

class TSTribulo : public TEnemy {
 public:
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
