// The crab mini-boss of the kablo stage, TChelaro, and its bubbles.
//
// The crab always faces left and guards its room from its spawn point: it paces 48 px in
// front of it (home at 0.75 px a tick when the hero gets behind it), fires volleys of small
// bubbles (TKanitama) and of big bubbles that split (TKaniawaB into TKaniawaS), and once
// below 270 HP mostly leaps across the room instead: it lifts off, dashes at 4 px a tick to
// the wall, shakes the screen, bounces back and hops home. A hit runs the palette change
// "chelaro" backward instead of the blink; its death is a TBossEnd whose event code names the
// section that follows (7 in "kablo", 14 in "morbek3", 0 elsewhere).
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;

// Animation entries of the record "chelaro".
enum : int {
  ceWalk = 0,         // 0-7 the pacing walk
  ceWalkLast = 7,
  ceWalkLoop = 8,     // back to ceWalk
  ceShootLevel = 9,   // the bubble volley, shooting ahead (held)
  ceShootUp = 10,     // ... shooting upward (held)
  ceBigBubbles = 11,  // the big-bubble volley (held)
  ceBigBubbles2 = 12,
  ceLiftOff = 13,     // timed: rises 0.4 px a tick
  ceBoost = 14,       // timed, at least 6 ticks: "boost" on its tick 5
  ceLeap = 15,        // 15-17 the dash to the wall
  ceLeapLast = 17,
  ceLeapLoop = 18,    // back to ceLeap
  ceBounce = 19,      // held: the bounce off the wall
  ceHopHome = 20,     // held: the hop back to the spawn point
};

class TChelaro : public TEnemy {
 public:
  // The crab's HP at which it starts to leap (below it).
  static constexpr int kLeapBelowHP = 270;

  TChelaro(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Die() override;
  // The base damage; a crab that survives flashes by the palette change, not the blink.
  void TakeDamage(int damage) override;
  bool BirdMayTarget() const override { return false; }

  uint8_t FWalkLeft = 1;  // the next pacing leg goes left

 private:
  void SetEntry(int entry);
  void Pace();
  void BubbleVolley();
  void BigBubbleVolley();
  void Dash();
  void Bounce();
  void HopHome();
};

// Animation entries of the bubbles.
enum : int {
  kbFloat = 0,  // 0-2 floating, 3 back to 0
  kbFloatLast = 2,
  kbPop = 4,    // 4-5 the pop, 6 the end (duration 0)
};

// A bubble shot: 3.5 px a tick at 180 degrees, or at 150 for any other angle.
class TKanitama : public TEAObj {
 public:
  TKanitama(TGame* game, int x, int y, TVoltaro* hero, int angle);
  void Action() override;
  int FAngle = 180;
};

// A big bubble: 2 px a tick until a wall pops it into two small ones heading down and
// right; shot down, it splits into two heading left. It never leaves by the view.
class TKaniawaB : public TEAObj {
 public:
  TKaniawaB(TGame* game, int x, int y, TVoltaro* hero, int angle);
  void Action() override;
  bool IsGone() override;
  void Die() override;
  int FAngle = 0;
};

// A small bubble: 2 px a tick until a wall pops it (it keeps its boxes while it pops); it
// never leaves by the view. Shot down it is simply removed.
class TKaniawaS : public TEAObj {
 public:
  TKaniawaS(TGame* game, int x, int y, TVoltaro* hero, int angle);
  void Action() override;
  bool IsGone() override;
  int FAngle = 0;
};

}  // namespace vqx
