// The boss of the rendo stage, TRendoMan, a clawed robot, and his attacks.
//
// He spins into the room across three walls, fills his gauge and then jumps at the hero,
// clawing him at close range (TRendoManClaw, whose guard turns plain buster shots back as
// TRendoBuster). After four claws or two hits he leaps to a wall, rolls up and across the
// room, rains goo drops (TBetoFall) that stick the hero to the floor, and pounces from the
// top of the room. TBetoBroken, the flying goo pieces, is also what the hero leaves when he
// shakes goo off.
#pragma once

#include <cstdint>

#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;

class TRendoMan : public TBoss {
 public:
  // Animation entries (his constructor sets the table).
  enum TEntry : int {
    eSpin = 0,         // 0-3 spinning, 4 back to 0
    eSpinLast = 3,     // ... its end moves a pounce's landing on
    eAir = 6,          // in the air (held)
    eLand = 7,         // 7-8 landing
    eStand = 9,        // standing (held)
    eGrip = 13,        // 13-14 gripping a wall, 15 held
    eGripHeld = 15,
    eRoll = 20,        // 20-23 rolling, 24 back to 20
    eRollLast = 23,
    eFlourish = 28,    // 28-38 the intro flourish
    eFill = 39,        // held during the fill
    eCrouch = 44,      // the jump crouch, 45 on to eAir
    eClaw = 50,        // 50-56 the claw swipe
    eClawStrike = 51,  // the claw comes out at its last tick
    eClawEnd = 57,     // held
    eClimb = 59,       // 59-61 on the wall, 62 back to 59
    eClimbLast = 61,
    eFlatPounce = 64,  // 64-66, 67 back to 64
    eSteepPounce = 69, // 69-71, 72 back to 69
    ePounceLast = 72,
  };
  enum : uint8_t { rsIntro = 0, rsJump = 1, rsWall = 2 };

  TRendoMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void ShotArrived(TVAObj* shot) override;
  void Die() override;

  void UpdateBoxes();
  void Turn();
  void JumpStart();
  void Claw();
  void Goo();
  void EnterWall();
  // The pounce heading toward the hero (radians, y down), clamped by his facing.
  double AimHeading() const;

  uint8_t FState = rsIntro;
  double FSpeed = 0;  // a jump's horizontal speed; the pounce heading in state 2
  int FClaws = 0;
  int FHits = 0;
  int FShortHops = 0;

 private:
  void Intro();
  void JumpAndClaw();
  void WallAndPounce();
  void SetEntry(int entry);
  void FallStep();
  void FaceHero();
  bool LastTick() const;
};

// The claw swipe: its boxes' left edges move 8 px right with each frame; gone after 10 ticks.
// Its guard turns a plain buster shot back at the hero.
class TRendoManClaw : public TEAObj {
 public:
  TRendoManClaw(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override {}
  void OnAnimFrame(int oldIndex, int newIndex) override;
  bool IsGone() override;
  bool HitByShot(TVAObj* shot) override;
  void ShotGuarded(TVAObj* shot) override;

 private:
  bool FConverted = false;
};

// A buster shot turned back: 4 px a tick in its facing.
class TRendoBuster : public TEAObj {
 public:
  TRendoBuster(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

// A goo drop: it waits its delay, falls (its touch puts the hero in goo) and lands as a
// puddle that holds a grounded hero until he mashes free, is knocked back or the puddle is
// burnt by the flame wheel.
class TBetoFall : public TEAObj {
 public:
  enum TEntry : int { eDrop = 0, eSplash = 1, ePuddle = 4 };
  TBetoFall(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int delay);
  void Action() override;
  void HeroTouched() override;
  bool HitByShot(TVAObj* shot) override;

  int FDelay = 0;
  uint8_t FHolding = 0;

 private:
  void Break();
};

// Three flying pieces of goo.
class TBetoBroken : public TEAObj {
 public:
  TBetoBroken(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
};

}  // namespace vqx
