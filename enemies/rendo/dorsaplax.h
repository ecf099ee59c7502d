// The jungle's plated walker TDorsaplax: it stamps forward 12 px a loop, shaking the screen,
// and every fourth loop attacks (three spinning cutters TDorsaCutter at a hero well ahead of
// it, two homing missiles TDorsaMissile at one behind or close by), turns round and attacks
// once more before it walks on. Its record's boxes are those of a walker facing right;
// facing left they are mirrored inside its width and it stands 27 px further right.
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TDorsaplax : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eWalk = 0,       // 0-5 one stride, then the jump eWalkLoop back to eWalk
    eWalkStamp = 5,  // the stamping foot: the quake on its tick 1
    eWalkLoop = 6,
    eCutter1 = 10,  // 10-14: the first cutter leaves at once, the second at the end of 14
    eCutter1Last = 14,
    eCutter2Last = 19,  // the third cutter at the end of 19
    eCutterLast = 29,   // the end of the cutter volley (entries 10-29)
    eTurn = 30,         // 30-37 the first half of the turn
    eTurnFlip = 37,     // facing flips on its tick 1
    eTurnLast = 46,     // the end of the turn (38-46 the second half)
    eMissile = 50,      // 50-58 the missile attack: the first missile at once
    eMissile2 = 55,     // the second on its tick 1
    eMissileLast = 57,
  };
  // The standing shift between facing right and facing left.
  static constexpr int kTurnShift = 27;

  TDorsaplax(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  void Die() override;

  void ChooseAttack();
  void ThrowCutter1();
  void ThrowCutter2();
  void ThrowCutter3();
  void FireMissile();

  uint8_t FTurnAfter = 0;  // 1 when the current attack is followed by a turn

 private:
  bool LastTick() const;
  // Touch, damage and guard box mirrored inside the width (a box that is not set stays unset).
  void MirrorBoxes();
  void Throw(int kind, int rightX, int leftX, int dy);
};

// A spinning cutter of three sizes: held 21 ticks where it was thrown, then an arc, a pause
// where it landed and a roll along the floor into the next wall, where it bursts. Its guard
// box covers its touch box and it has no damage box: shots are turned away.
class TDorsaCutter : public TEAObj {
 public:
  enum TEntry : int { eHeld = 0, eHeldLoop = 4, eFly = 10, eFlyLoop = 14 };

  TDorsaCutter(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int kind);
  void Action() override;
  void Die() override;

  int FKind = 1;  // 1 small and fast to 3 large and slow
  uint8_t FLanded = 0;
  double FFlySpeed = 0;

 private:
  // Gravity and the landing on a floor; true on the tick it lands.
  bool Fall();
};

// A missile that turns 10 degrees toward the hero every third tick for 240 ticks, then flies
// straight on; its picture follows its heading.
class TDorsaMissile : public TEAObj {
 public:
  static constexpr int kHomingTicks = 240;

  TDorsaMissile(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Die() override;
  // The two frames of the picture for the current heading.
  void PickSprite();

  int FAngle = 45;  // degrees, 90 up
};

}  // namespace vqx
