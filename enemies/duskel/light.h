// The castle's light: FUpperLevel (16 full brightness of palette entries 128-255, each step
// below darker, 0 darkest) and the objects that set or read it. TMoon is the intro moon that
// holds the hero until it is full, or the background moon whose phases swing the level;
// TCandle is a candle that only the flame wheel lights; TCandleMaster keeps a dark room lit
// while a candle burns or the hero's thunder or charged shot flashes; THunzel patrols,
// notices and chases the hero, and its wolf variant turns into a wolf while the light is
// high. TNotice is the mark over a hunzel that noticed the hero.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/effect.h"
#include "stage/enemy.h"

namespace vqx {

inline constexpr uint8_t kFullLight = 16;

class TMoon : public TEnemy {
 public:
  // The entries of its animation (made by the constructor): new moon in eNew (held), waxing
  // from eWax to eWaxLast, full in eFull (held), waning from eWane to eWaneLast, new again
  // in eWaned (held).
  enum TEntry : int { eNew = 0, eWax = 1, eWaxLast = 8, eFull = 9, eWane = 10, eWaneLast = 17, eWaned = 18 };
  enum TMode : uint8_t { mIntro = 0, mParallax = 1 };
  static constexpr int kHold = 30;        // ticks at full before the hero is let go
  static constexpr int kFullTicks = 960;  // the background moon's phases
  static constexpr int kNewTicks = 480;
  static constexpr int kParallaxX = 3520;  // world X at the view's left limit

  // The word "first" makes the intro moon, any other the background moon.
  TMoon(TGame* game, TVoltaro* hero, std::string_view word);
  void Action() override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}

  uint8_t FMode = mIntro;
  uint8_t FFull = 1;  // the background moon: 1 full or waning, 0 new or waxing

 private:
  void Intro();
  void Parallax();
};

class TCandle : public TEnemy {
 public:
  // The entries of its record's animation: eUnlit (held), lit from eLit on.
  enum TEntry : int { eUnlit = 0, eLit = 1 };
  static constexpr int kBurnOutOfView = 30;

  TCandle(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  // Only the flame wheel lights it; nothing else touches it, and no shot is used up.
  bool HitByShot(TVAObj* shot) override;

  bool Lit() const { return FAnimIndex != eUnlit; }
};

class TCandleMaster : public TEnemy {
 public:
  static constexpr int kFlashTimer = 15;  // the hero's shoot-pose timer on the tick he fires

  TCandleMaster(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

class THunzel : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eWalk = 0,  // 0-1, then the jump eWalkLoop back to eWalk
    eWalkLoop = 2,
    eCrouch = 3,  // the hop: crouch, in the air (held), landing
    eHopAir = 4,
    eHopLand = 5,
    eNotice = 10,
    eChange = 13,  // 13-18 turning into a wolf, then the wolf's idle
    eIdle = 22,    // 22-25, then the jump eIdleLoop back to eIdle
    eIdleLoop = 26,
    eLeap = 29,  // the leap: crouch, in the air (held), landing, landed (held)
    eLeapAir = 30,
    eLeapLand = 31,
    eLeapDone = 32,
    eChangeBack = 35,  // 35-39 turning back, then the walk
    eChangeBackHP = 39,
  };
  enum TMode : uint8_t { mPatrol = 0, mReturn = 1, mChase = 2, mWolf = 3 };
  static constexpr int kPatrol = 84;  // how far from its spawn X it patrols
  static constexpr int kNoticeX = 85, kNoticeY = 48;
  static constexpr int kWolfHPTimes = 12;
  static constexpr uint8_t kWolfAbove = 12;  // a light above this turns the wolf variant
  static constexpr TRect kWolfBox{14, 25, 49, 47};

  THunzel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t isWolf);
  void Action() override;
  void Respawn() override;

  void Notice();
  void TurnAbout();
  // Touch box: the record's, 5 px further right when facing left; damage box the same.
  void SetBoxes();

  uint8_t FMode = mPatrol;
  uint8_t FNoticed = 0;
  uint8_t FIsWolf = 0;

 private:
  void Patrol();
  void Wolf();
  void BecomeWolf();
  bool Walking() const { return FAnimIndex >= eWalk && FAnimIndex <= eWalkLoop; }
  bool HeroBehind() const;
  void Hop();
};

// "!" over a hunzel: 16 x 16 "hunzel_notice", two frames of 4 ticks.
class TNotice : public TEFObj {
 public:
  TNotice(TGame* game, double x, double y, uint8_t dir);
};

}  // namespace vqx
