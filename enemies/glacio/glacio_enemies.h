// The ice stage's enemies: the polar bear TSirokuma, which roars and then throws an ice block
// (TSirokumaIce) along the floor or calls three icicles (TSirokumaTurara) down from the top of
// the room; the skater TSAttacker, shielded in front, gliding between two bounds; the icicle
// walker TTuraraTeku, hanging under a ceiling and dropping its icicle (TTuraraAttack, a block
// once it lies) when the hero comes near; and the bomb sled TBombSleigh, which slides toward
// the hero and drops three bouncing bombs (TBombSleighAt), each exploding into a
// TBombSleighBomb.
#pragma once

#include <cstdint>

#include "engine/object.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TSirokumaIce;

class TSirokuma : public TEnemy {
 public:
  // Its own animation: the roar (eRoar, the shout from eShout, eRoarHold held), the lifting
  // loop (eLift to the jump eLiftLoop), the throw (eThrow, the block leaving on the entry
  // eRelease, eThrowHold held) and the icicle call (eCall, the icicles coming at eCallDrop,
  // eCallHold held).
  enum TEntry : int {
    eRoar = 0,
    eShout = 1,
    eRoarHold = 3,
    eLift = 4,
    eLiftLoop = 6,
    eThrow = 7,
    eRelease = 9,
    eThrowHold = 11,
    eCall = 12,
    eCallDrop = 14,
    eCallHold = 15,
  };
  // Its modes.
  enum TMode : uint8_t { smRoar = 0, smThrow = 1, smIcicles = 2 };

  TSirokuma(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t icicleVariant);
  void Action() override;
  void Respawn() override;
  void Die() override;
  // Mode 0, 1 or 2 from its first entry; an attack is remembered; the block is forgotten.
  void SetMode(uint8_t mode);

  uint8_t FMode = smRoar;
  uint8_t FLastAttack = smIcicles;  // the attack last begun; 2 after every respawn
  uint8_t FIcicleVariant = 0;       // 1: throws and icicles by turns; 0: throws only
  TRef<TSirokumaIce> FIce;          // the block of the current throw
};

// The bear's ice block: it rests 20 ticks, falls onto the floor and, once thrown, slides on
// 3.5 px a tick until a wall breaks it. It hurts the hero, and its guard box turns every shot.
class TSirokumaIce : public TEAObj {
 public:
  TSirokumaIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TSirokuma* owner);
  void Action() override;
  // The base drawing, and the trail of snow behind a block sliding on a floor.
  void Draw(uint8_t visible) override;
  // Out of view: the bear forgets it (when it is still the bear's block).
  void Vanish() override;
  // Breaks into fragments and leaves.
  void Shatter();

  TRef<TSirokuma> FOwner;
  uint8_t FThrown = 0;
  uint8_t FGrounded = 0;  // thrown and resting on a floor
};

// One of the three icicles the bear calls: it hangs 30 ticks at the top of the room, then
// falls through everything.
class TSirokumaTurara : public TEAObj {
 public:
  TSirokumaTurara(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Die() override;
};

class TSAttacker : public TEnemy {
 public:
  // Its own animation: the start eStart, the glide eGlide to eGlideLast and the jump back,
  // the braking eBrake to eStand (held).
  enum TEntry : int { eStart = 0, eGlide = 1, eGlideLast = 3, eGlideLoop = 4, eBrake = 5, eStand = 7 };

  // Between the bounds, in pixels.
  TSAttacker(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int leftBound, int rightBound);
  void Action() override;
  void CheckDespawn() override;
  void Respawn() override;
  // The facing, and the guard box on that side.
  void SetFacing(uint8_t dir);

  int FLeftBound = 0, FRightBound = 0;
};

class TTuraraTeku : public TEnemy {
 public:
  // Its own animation: walking with the icicle eWalk to eWalkLast, without it eBareWalk to
  // eBareWalkLast (the same phases, 11 entries on); the drop eDrop to eDropHold (held);
  // standing with the icicle eStand, without it eBare (both held); the icicle growing again
  // eRegrow to eRegrowHold (held).
  enum TEntry : int {
    eWalk = 0,
    eWalkLast = 10,
    eBareWalk = 11,
    eBareWalkLast = 21,
    eDrop = 22,
    eDropHold = 27,
    eStand = 30,
    eBare = 37,
    eRegrow = 38,
    eRegrowHold = 43,
  };

  TTuraraTeku(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  // The icicle has its own hit points and no guard; the body's damage table reflects.
  bool HitByShot(TVAObj* shot) override;
  // At the start of a walk: about-turn before a wall or at the end of its ceiling.
  void TurnCheck();
  void BreakIcicle();
  void RestoreIcicle();
  void DropIcicle();

  int FIcicleHP = 0;
  TRect FIcicleBox;  // the carried icicle's hit box
  uint8_t FHasIcicle = 1;
};

// The walker's dropped icicle: it hurts only while it falls; landed, it is a block for 161
// ticks, blinking at the end.
class TTuraraAttack : public TEAObj {
 public:
  enum TEntry : int { eFall = 0, eLying = 1, eLyingHold = 4 };

  TTuraraAttack(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void HeroTouched() override;
  void Die() override;
};

class TBombSleigh : public TEnemy {
 public:
  // Four groups of four entries (group g = entry div 4 is the number of bombs dropped so
  // far), each looping over its first three entries.
  static constexpr int kGroupEntries = 4;
  static constexpr int kLastGroup = 3;

  TBombSleigh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  // The bombs it still carries go forward at once.
  void Die() override;
  // The next bomb, thrown backwards or (forward) in the sled's direction.
  void DropBomb(bool forward);
};

// A bomb of the sled: it rolls and bounces three times, rests 60 ticks, burns its fuse 60
// and explodes. Its speeds come from the group that dropped it (0 to 2).
class TBombSleighAt : public TEAObj {
 public:
  enum TEntry : int { eRoll = 0, eRollLoop = 6, eFuse = 7, eFuseLoop = 9 };
  struct TSpeeds {
    int X, Y;  // tenths of a pixel, quarter pixels
  };
  // By group: the speeds of factor 1 + 0.2 g taken in extended precision (the factors just
  // below 1.2 and 1.4 give 11 and 13, not 12 and 14).
  static constexpr TSpeeds kSpeeds[3] = {{10, -20}, {11, -21}, {13, -23}};

  TBombSleighAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int group);
  void Action() override;
  void HeroTouched() override;
  void Die() override;

  int FBounces = 0;
};

// The explosion of a bomb: 15 ticks, harmful, not to be shot.
class TBombSleighBomb : public TEAObj {
 public:
  TBombSleighBomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override {}
  bool IsGone() override;
};

}  // namespace vqx
