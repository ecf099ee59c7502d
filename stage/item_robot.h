// The item robot TTomko, which stage files place in a few rooms (spawn key "tomko"). While the
// game lets it come (FHelperReady), it wakes at once wherever the view is, walks up to the
// hero, opens, throws him a random capsule, life or tank and flies off. It keeps its gift
// from blinking out and drifts it along while it falls; once the gift has gone (taken, or
// left behind) the robot stays away until the next restart or new game.
//
// It has no enemy record: no HP and no boxes, so it is neither hurt nor touched, and it never
// goes to sleep.
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TGame;
class TItem;
class TVoltaro;

class TTomko : public TEnemy {
 public:
  // Animation entries: 0-3 walking (4 the jump back); 10-16 opening, the throw (12), waiting,
  // closing and the flight off (16, held).
  enum Entry : int { WalkLast = 3, OpenFirst = 10, ThrowEntry = 12, FlyOff = 16 };
  static constexpr int kNear = 48;          // it opens this close to the hero (horizontally)
  static constexpr double kDrift = 1.2;     // its falling gift's drift, px a tick
  static constexpr int kGiftLife = 100;     // the gift's life, held there
  static constexpr int kThrowSpeed = -15;   // the gift's upward throw, quarter px a tick
  static constexpr int kFlySpeed = 6;

  // Placed at (x, y), it settles onto the ground below at once.
  TTomko(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // Active at once while FHelperReady is set, facing the hero.
  void CheckSpawn() override;
  void CheckDespawn() override {}

  uint8_t FThrowDir = 0;  // its facing when it threw

 private:
  // The animation's loop count doubles as the sign that the gift has been thrown (the walk's
  // loops are counted too, but the opening sets it back to 0).
  bool Thrown() const { return FAnimLoops != 0; }
  void Walk();
  void ThrowGift();
  void TendGift(TItem& item);
};

}  // namespace vqx
