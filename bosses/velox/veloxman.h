// The boss of the car stage, TVeloxMan, and his attacks.
//
// A car robot. He drops in, revs his engine while his gauge fills, then goes round three
// phases:
//   the flame ring: he takes a TVeloxCindrelWheel out, jumps and throws it at the hero; it
//     rolls along the floor, climbs the wall it meets and breaks at the ceiling into four
//     TVeloxFlame that arc back into the room and burn on the floor;
//   the suction: the hero is pulled toward him while he is not invincible;
//   the car charges: behind a front guard he drives across the room, one to four times,
//     braking before the far wall; a hero hit at full speed is rammed away, and rammed into
//     a wall he takes 2 notches.
// Exhaust puffs (TVeloxGas) mark his engine.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/boss.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVeloxCindrelWheel;

// Animation entries of TVeloxMan (his constructor sets the table; the record holds it too).
enum : int {
  veFall = 0,      // falling in (held), 1-3 landing
  veRev = 4,       // 4-12 revving
  veRevFill = 13,  // 13-21 revving, 21 held during the fill
  veFill = 21,
  veRingOut = 22,  // 22-27 taking the flame ring out; 27 hands it over
  veRingGiven = 27,
  veJumpStart = 28,  // the crouch before the jump
  veJump = 29,       // the jump (held)
  veThrow = 30,      // 30-31 hanging at the top; 31 throws
  veThrown = 31,
  veDrop = 32,  // falling (held), 33-34 landing, 35 held
  veLanded = 35,
  veSuckStart = 40,  // 40-44 the suction starts
  veSuck = 45,       // 45-47 sucking (loops)
  veSuckLoop = 47,
  veSlow = 48,  // 48-50 slowing down (loops)
  veSlowLoop = 50,
  veCar = 55,    // 55-58 turning into the car
  veDrive = 59,  // 59-61 driving (loops)
  veDriveLoop = 61,
  veBrake = 62,  // 62-65 braking, back to standing (65 held)
  veBraked = 63,
  veStopped = 64,
  veStanding = 65,
};
inline constexpr std::string_view kVeloxFrames =
    "8,12,13,12,"                  // 0-3
    "12,13,12,13,12,13,12,13,12,"  // 4-12
    "12,13,12,13,12,13,12,13,12,"  // 13-21
    "2,3,4,5,6,7,"                 // 22-27
    "5,8,9,10,"                    // 28-31
    "8,12,13,12,"                  // 32-35
    "12,12,12,12,"                 // 36-39 (not used)
    "2,3,4,5,12,"                  // 40-44
    "12,13,-46,"                   // 45-47
    "12,13,-49,"                   // 48-50
    "12,12,12,12,"                 // 51-54 (not used)
    "3,16,17,16,"                  // 55-58
    "17,16,-60,"                   // 59-61
    "18,12,13,0";                  // 62-65
inline constexpr std::string_view kVeloxDurations =
    "0,5,5,30,"
    "2,2,2,2,2,2,2,2,15,"
    "2,2,2,2,2,2,2,2,0,"
    "15,2,2,10,2,60,"
    "5,0,5,30,"
    "0,5,5,0,"
    "0,0,0,0,"
    "15,2,2,10,60,"
    "2,2,0,"
    "7,7,0,"
    "0,0,0,0,"
    "5,5,5,15,"
    "2,2,0,"
    "5,5,10,0";

class TVeloxMan : public TBoss {
 public:
  enum : uint8_t { vsIntro = 0, vsRing = 1, vsSuction = 2, vsCharges = 3 };
  // His charge speed at full speed (half pixels a tick) and the push he rams the hero with.
  static constexpr int kFullSpeed = 12;
  static constexpr int kRamPush = 40;

  TVeloxMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // After the contact damage: at full speed in a charge the hero is rammed away.
  void HeroTouched() override;

  // The saved boxes for the facing (the touch box 4 px further left facing left), no guard.
  void SetFacing(uint8_t dir);
  // A phase from its start: entry 22, 40 or 55 (0 for the intro), counters and speed 0.
  void SetMode(uint8_t state);
  // Turns round, stepping 4 px the way he then faces.
  void Turn();
  // No damage box, only the guard in front.
  void GuardUp();
  // The puffs of his engine (one in the car, two otherwise).
  void Exhaust();

  uint8_t FState = vsIntro;
  int FCarRuns = 0;                 // charges made in a row
  int FRamPush = 0;                 // quarter pixels a tick given to a rammed hero, decaying
  TRef<TVeloxCindrelWheel> FWheel;  // the ring he holds

 private:
  void Intro();
  void Ring();
  void Suction();
  void Charges();
  // Y moves by the vertical speed / 4, which grows by 1 a tick up to 28.
  void FallStep();
  // On the floor under (X + 24, Y + 47): onto it with "etyakuti"; true when it was met.
  bool Land();
  void SetEntry(int entry);
};

// The flame ring: four flames turning round its centre, its radius growing to 16 while he
// holds it. Thrown, it flies at the hero; on the floor it waits 20 ticks and rolls on in its
// facing; at a wall it climbs; at the ceiling it breaks into four TVeloxFlame. Its touch
// shocks the hero.
class TVeloxCindrelWheel : public TEAObj {
 public:
  enum : uint8_t { cmHeld = 0, cmThrown = 1, cmRolling = 2, cmClimbing = 3 };
  static constexpr double kTurn = 0.19634954;  // radians a tick
  static constexpr double kGrow = 0.5333;      // radius a tick while held
  static constexpr double kMaxRadius = 16;

  TVeloxCindrelWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Flies at the hero; a heading back behind its facing and downward is turned straight down.
  void Throw();

  double FPhase = 0;  // radians
  double FRadius = 0;
  uint8_t FMode = cmHeld;
  double FHeading = 0;  // radians, 0 right, pi/2 down

 private:
  void Break();
};

// Animation entries of TVeloxFlame.
enum : int { vfSmall = 0, vfMedium = 3, vfLarge = 6 };

// A flame of the broken ring: it arcs toward the hero (never back the way the ring went),
// then burns on the floor, growing and shrinking, for 100 counts.
class TVeloxFlame : public TEAObj {
 public:
  static constexpr int kMaxSpeed = 85;  // 36ths of a pixel a tick
  static constexpr int kBurn = 100;

  TVeloxFlame(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int originX);
  void Action() override;
  bool IsGone() override;

 private:
  void SetSize(int entry);
};

// An exhaust puff: 1 px a tick backwards and 0.1 px up, frames 0-3 of "exgus".
class TVeloxGas : public TEFObj {
 public:
  TVeloxGas(TGame* game, double x, double y, uint8_t dir);
  void Action() override;
};

}  // namespace vqx
