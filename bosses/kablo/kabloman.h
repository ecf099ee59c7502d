// The boss of the kablo stage, TKabloMan, and his five attacks.
//
// He rises out of the bottom of his room inside a bubble, drops to the floor, fills his
// gauge and then alternates, after a minute of idling each time, between two chains:
//   wraps: three bubble-wrapped bombs (THazaroWrap) on a sine path; one that touches the
//     hero traps him in a rising bubble (THazaroBubble) that keys and shots burst; at the
//     ceiling a wrap or the bubble leaves a bomb (THazaroBomb) that blinks and explodes;
//     then he hops toward the hero;
//   bubbles: three sideways bubbles (TYokoAwa) that push the hero, then four rising ones
//     (TTateAwa) under him that carry him up; then the wraps.
// None of the attacks has a touch box: they act through their solid boxes or by what they
// leave behind.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;

// Animation entries of TKabloMan (his constructor sets the table; the record holds it too).
enum : int {
  keRise = 0,        // 0-2 rising in the bubble, 3 back to 0
  keCrouch = 4,      // landed (held)
  keAir = 5,         // in the air (held)
  kePose = 6,        // 6-9 the intro pose
  keFill = 10,       // held during the fill
  keStand = 11,      // held
  keThrow = 12,      // the wrap throw: 13 aiming, 14 throwing, 15 back to 13
  keAim = 13,
  keThrowing = 14,
  keCall = 16,       // the rising-bubble call: 19-20 loop (21 back to 19)
  keSideCall = 22,   // the sideways-bubble call; 25 holds
  keSideHold = 25,
};
inline constexpr std::string_view kKabloFrames = "18,19,20,-1,15,16,0,1,2,3,4,0,0,10,11,-14,0,6,7,8,9,-20,0,12,13,14";
inline constexpr std::string_view kKabloDurations = "10,10,10,0,0,0,60,6,6,3,0,0,1,60,10,0,1,6,6,10,10,10,1,6,6,0";

class TKabloMan : public TBoss {
 public:
  // His states.
  enum : uint8_t { ksIntro = 0, ksIdle = 1, ksWraps = 2, ksHop = 3, ksSideBubbles = 4, ksRisingBubbles = 5 };

  TKabloMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // TBoss's drawing, and the bubble breaking open over him as he drops.
  void Draw(uint8_t visible) override;
  // The adaptor's fist does him no harm and turns harmful on its way back.
  void ShotArrived(TVAObj* shot) override;

  uint8_t FState = ksIntro;

 private:
  void Intro();
  void Idle();
  void Wraps();
  void Hop();
  void SideBubbles();
  void RisingBubbles();
  void FaceHero();
  // Y moves by the vertical speed / 4, which grows by 1 a tick up to 28.
  void FallStep();
  void ClampToWalls();
  void SetEntry(int entry);
};

// A wrapped bomb: 0.6 px a tick on a sine path around its start height; it rises once it
// meets a wall, or once it has passed the hero while below its centre line; at the ceiling
// it leaves a bomb. Touching the hero it traps him in a bubble (one bubble at a time).
class THazaroWrap : public TEAObj {
 public:
  THazaroWrap(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  bool IsGone() override;
  void StopHeroHead() override { Trap(); }
  void LandHero() override { Trap(); }
  void BlockHeroLeft() override { Trap(); }
  void BlockHeroRight() override { Trap(); }

  double FBaseY = 0;
  double FPhase = 0;  // radians
  uint8_t FRising = 0;

 private:
  void Trap();
};

// The bomb a wrap or a bubble leaves: it falls to the floor, blinks after 60 ticks and
// explodes (a TGeneralBomb of power 3) at 120.
class THazaroBomb : public TEAObj {
 public:
  THazaroBomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

// The bubble with the hero inside: it holds him at (X + 8, Y), drifts 0.2 px a tick and
// rises up to 2 px a tick; each of Up, Down, Left, Right and Jump pressed takes 5 of its 80
// HP. Burst, or at the ceiling, it leaves a bomb.
class THazaroBubble : public TEAObj {
 public:
  THazaroBubble(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  bool IsGone() override;
  void Die() override;
  // The hero inside touches it everywhere; nothing happens.
  void StopHeroHead() override {}
  void LandHero() override {}
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}

  int FAirCount = 0;    // keeps the hero out of the air state
  int FSlideCount = 0;  // ... and out of the slide

 private:
  // The burst: the bubble's last picture, its sound and the bomb.
  void Burst();
};

// A sideways bubble: 0.75 px a tick; any touch pushes the hero away (his FSpeedX, eighths of
// a pixel, decaying). It bursts at a wall.
class TYokoAwa : public TEAObj {
 public:
  TYokoAwa(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  bool IsGone() override;
  void StopHeroHead() override { Push(); }
  void LandHero() override { Push(); }
  void BlockHeroLeft() override { Push(); }
  void BlockHeroRight() override { Push(); }

 private:
  void Push();
};

// Animation entries of TTateAwa.
enum : int { taWait = 0, taRise = 1, taRidden = 2, taBurst = 3 };

// A rising bubble: it waits 30 ticks, then rises 1.5 px a tick to the ceiling, carrying a
// hero who lands on it, and bursts there.
class TTateAwa : public TEAObj {
 public:
  TTateAwa(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  bool IsGone() override;
  void LandHero() override;
  void StopHeroHead() override {}
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}
};

}  // namespace vqx
