// The robot dog as the hero's support: the launch pad TDakoCoil (weapon 9), which throws a
// hero who lands on it high into the air, and TDakoEquip (weapon 11 before docking), which
// docks with the hero as the power adaptor while the world stands still.
//
// Both drop in from above the view, 24 px ahead of the hero: they fall 6 px a tick and may
// land only within 56 px above the hero's height at the call and at most 32 px above his
// height now, on a floor with room for the body; a dog over a floor where it may not land
// gives up once it is in view and leaves; one with no floor under it falls out of the view.
#pragma once

#include <cstdint>

#include "stage/hero_attack.h"

namespace vqx {

// The dog's drop shared by both forms.
class TDakoDog : public TVAObj {
 protected:
  TDakoDog(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  enum class TDrop { Falling, Landed, GaveUp };
  // One tick of the drop: 6 px down, then the landing rule.
  TDrop DropStep();
  int FCallY = 0;  // the hero's Y when he called
};

class TDakoCoil : public TDakoDog {
 public:
  enum Mode : uint8_t { Dropping = 0, Landed = 1, Leaving = 3 };
  // Animation entries: 0 dropping, 1-2 landing, 3 waiting, 4 the launch, 5-6 folding up, 7
  // rising away.
  enum Entry : int { Drop = 0, LandingFirst = 1, Waiting = 3, Launch = 4, FoldFirst = 5, RiseAway = 7 };
  static constexpr int kWaitTicks = 300, kAfterLaunchTicks = 90;
  // Called with the hero's position and facing.
  TDakoCoil(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
  bool IsGone() override;

  uint8_t FMode = Dropping;

 private:
  void Leave();
};

class TDakoEquip : public TDakoDog {
 public:
  enum Mode : uint8_t { DroppingOrWaiting = 0, Approaching = 1, Descending = 2, Leaving = 3 };
  // Animation entries: 0 dropping, 1-2 landing, 3 waiting; 4 the approach; 5-9 taking the
  // adaptor's shape (9 held); 11-12 folding up and 13 rising away.
  enum Entry : int { Drop = 0, Waiting = 3, Approach = 4, Shaping = 5, FoldFirst = 11, RiseAway = 13 };
  static constexpr int kWaitTicks = 120, kFirstDockTick = 5, kApproachTicks = 15, kHoverTicks = 30;
  TDakoEquip(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;

  uint8_t FMode = DroppingOrWaiting;
  double FStartX = 0, FStartY = 0;  // where the approach began

 private:
  void Leave();
  void StartDocking(TVoltaro& hero);
};

}  // namespace vqx
