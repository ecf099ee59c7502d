// The stage-clear sequence TStageClear: an invisible, harmless object of the enemy-attack list
// that a defeated boss (or the room of a boss defeated before) leaves behind. It scripts the
// end of the stage on its counter:
//   240  the victory tune; the hero loses control, his shots are cleared, all sound stops
//   480  (once he has landed) he walks by script to the middle of the view
//   481  within 4 px: he jumps (mode 0) or teleports at once (mode 1, to 484)
//   482  on the way down (vertical speed 18, or landed early under a low ceiling) he
//        hovers inside the energy orbs
//   483  the orbs gone: he falls with the weapon of the boss
//   484  standing: he teleports out (his state 6 then leaves the stage)
// The counter is held at 0 while the hero is dead. In "morbek4" (the rematch room) it waits
// instead until the boss's health capsule is gone, teleports the hero back to his boss's
// capsule in the capsule room (or on to section 10 after the eighth rematch), fades the
// stage in again and removes itself.
#pragma once

#include <cstdint>

#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;

class TStageClear : public TEAObj {
 public:
  enum : uint8_t { kVictory = 0, kWalkOutOnly = 1 };
  // The counter's steps.
  enum : int {
    kVictoryTune = 240,
    kWalkStart = 480,
    kWalk = 481,
    kHoverWait = 482,
    kOrbs = 483,
    kTeleport = 484,
  };
  // The vertical speed on the way down at which the hero starts to hover.
  static constexpr int kHoverSpeed = 18;

  // Mode 1 starts at the walk with the hero standing and out of control; the object is put
  // at his position.
  TStageClear(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t mode);
  void Action() override;
  // It stays until the stage scene ends (or, in the rematch room, until it removes itself).
  bool IsGone() override { return false; }

  uint8_t FRematch = 0;     // created in "morbek4"
  uint8_t FTeleported = 0;  // the rematch teleport has started
  uint8_t FMode = kVictory;
  int FTargetX = 0;         // the X the hero walks to
  uint8_t FWalkDir = 0;     // his facing for the walk

 private:
  void ActOrdinary(TVoltaro& hero);
  void ActRematch(TVoltaro& hero);
  // The rematch teleport's arrival: the capsule room, or section 10 after the last rematch.
  void ArriveBack(TVoltaro& hero);
};

// The hero's weapons stop: no charge, no shooting pose, no air dash, and every hero attack
// goes (the support robots too).
void StopHeroWeapons(TGame& game, TVoltaro& hero);

// The cell of the capsule room where the hero arrives back from the rematch with boss `boss`
// (tile column and row); false for a boss without a capsule.
bool RematchCapsuleCell(int boss, int& column, int& row);

}  // namespace vqx
