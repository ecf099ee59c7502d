// The weather charm TTeruteru, hung in the nimbo stage's first sections.
//
// It sways on its string facing the hero and cannot be destroyed (its HP is 280 again every
// tick). Shot in fine weather it brings the gale (weather 1); shot in the gale with the ice
// weapon (kinds 3 and 4) it brings the storm (weather 2); either way it is shot down and
// falls, once its falling pose holds, to 448 px below the camera's top limit. A section
// entered after the weather changed places it shot down already. It also holds the camera
// rules of the nimbo stage's sections 0 and 1.
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TVAObj;

// Animation entries of the record "teruteru".
enum : int {
  teHang = 0,         // hanging, looping below teShotDown
  teShotDown = 5,     // 5-14 shot down into the gale, carried on by the animation
  teFall = 14,        // held: the falling pose
  teRain = 15,        // hanging in the gale, looping below teFrozen
  teFrozen = 20,      // 20-24 shot down into the storm
  teFrozenFall = 24,  // held
};

class TTeruteru : public TEnemy {
 public:
  enum : uint8_t { tsHanging = 0, tsShotDown = 1 };
  static constexpr int kFallDepth = 448;

  // Variant 0 "Normal", 1 "Rain" (they behave alike).
  TTeruteru(TGame* game, int x, int y, TVoltaro* hero, uint8_t variant);
  void Action() override;
  // Always active: it neither spawns nor sleeps by the camera.
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  // The weather change of a shot, before its damage.
  void ShotArrived(TVAObj* shot) override;

  uint8_t FState = tsHanging;
  int FPhase = 0;  // degrees of the sway
  uint8_t FVariant = 0;

 private:
  void CameraRules();
};

}  // namespace vqx
