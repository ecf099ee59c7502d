// The sky platforms of the nimbo stage: the circling cloud TKumo, the falling platform
// TNimboAsiba, and the blinking spark TBiriBiri (an effect).
//
// The cloud circles its centre on an ellipse (one turn in about 514 ticks) and carries a hero
// who stands on it; he can jump up through it and walk through its sides. The ice weapon
// (kinds 3 and 4) freezes it: it can be shot through from then on, and after 121 ticks the
// ice breaks off and it stays as it is. The thunder weapon (kinds 5 and 6) electrifies it for
// 301 ticks: touching it then hurts. Other weapons pass through it.
//
// The platform shakes from its tick 31 to 119 and falls from tick 121. The spark shows each
// of its four frames after four hidden ticks, and after its last frame hides for 32.
#pragma once

#include <cstdint>

#include "stage/effect.h"
#include "stage/enemy.h"

namespace vqx {

class TVAObj;

// Animation entries of the record "kumo".
enum : int {
  keCloud = 0,  // 0-1 the cloud, looping (in the gale frames 8 and 9)
  keCloudLast = 1,
  keFrozen = 3,        // held
  keBrokenFree = 6,    // held
  keElectrified = 11,  // looping
};

class TKumo : public TEnemy {
 public:
  enum : uint8_t { ksNormal = 0, ksFrozen = 1, ksBrokenFree = 2, ksElectrified = 3 };
  static constexpr int kFrozenTicks = 120;
  static constexpr int kElectrifiedTicks = 300;

  // Centred on (x, y) with the radii in pixels and the start phase in tenths of a degree.
  TKumo(TGame* game, int x, int y, TVoltaro* hero, int radiusX, int radiusY, int phase);
  void Action() override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  // Only the ice and thunder weapons (kinds 3 to 6) meet it.
  bool HitByShot(TVAObj* shot) override;
  void ShotArrived(TVAObj* shot) override;
  // Carries a standing or walking hero, lands a falling one; a rising one passes.
  void LandHero() override;
  void StopHeroHead() override {}
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}

  int FRadiusX = 0, FRadiusY = 0;
  int FPhase = 0;                 // tenths of a degree, 0-3599
  double FMoveX = 0, FMoveY = 0;  // how far it moved this tick
  uint8_t FState = ksNormal;
};

class TNimboAsiba : public TEnemy {
 public:
  static constexpr int kShakeFrom = 31, kShakeTo = 119, kFallFrom = 121;

  TNimboAsiba(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  // Asleep for good once above or below the view.
  void CheckDespawn() override;
};

class TBiriBiri : public TEFObj {
 public:
  static constexpr int kShortHide = 4, kLongHide = 32;

  TBiriBiri(TGame* game, double x, double y, uint8_t dir);
  void Action() override;
  // Not drawn while hidden (and its animation stands still meanwhile).
  void Draw(uint8_t visible) override;
  bool IsGone() override { return false; }
  void OnAnimFrame(int oldIndex, int newIndex) override;
  void OnAnimLoop(int oldIndex, int newIndex) override;

  int FHidden = 0;          // ticks still hidden
  uint8_t FLongPause = 0;   // the pause after the last frame
  uint8_t FEntryShown = 0;  // the entry's short pause is over
};

}  // namespace vqx
