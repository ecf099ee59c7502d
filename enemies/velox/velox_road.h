// The car stage's road enemies: the truck mid-boss TTruckGardo with its exhaust puffs TExGus,
// the rocking wheel TVeloxTirono that the truck runs over, the jumping three-way shooter
// TTrisko, and the tyre-stack robot TTWheel that throws its tyres (TTWheelAt) and, once it
// has none, hops about as a head; destroyed with tyres left its head flies off (THeadEffect).
#pragma once

#include <cstdint>
#include <string>

#include "engine/object.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;

// The truck. Variant 0 fights at once in a room that it walls off (tile column 80, rows
// 89-95 of the car stage) until its death. Variant 1 waits for the hero at X 384, pins him,
// closes the view behind him, drives in from the left and then fights; it keeps the
// section's first exit shut until its death. Always active: it never spawns or despawns.
class TTruckGardo : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eDrive = 0,  // 0-3 driving, then the jump eDriveLoop
    eDriveLoop = 4,
    eWindUp = 5,  // 5-6 the arm winds up, 7 held
    eWound = 7,
    eSwing = 8,  // 8-10 the arm swings back, 11 held
    eSwung = 11,
    eReach = 12,  // 12-14 reaching back while backing up, then the jump eReachLoop
    eReachLoop = 15,
    eReturn = 16,  // 16-18 the arm comes back, 19 held
    eReturned = 19,
    eIntroWait = 20,  // waiting in the intro (held)
  };
  // Ticks counted in the held entries before the truck goes on.
  static constexpr int kArmWait = 20, kIntroWait = 60;
  // The hero positions of the chase: the intro starts at kChaseStart, and a hero already at
  // kChaseEnd switches the truck off.
  static constexpr int kChaseStart = 384, kChaseEnd = 1024;
  // The truck's floor line in the chase (it stands at kChaseFloor minus its height).
  static constexpr int kChaseFloor = 1537;
  // The wall of the walled variant: tile column and rows.
  static constexpr int kWallColumn = 80, kWallTop = 89, kWallBottom = 95;

  // variant 0 walled, 1 the chase.
  TTruckGardo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t variant);
  void Action() override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void Die() override;
  bool BirdMayTarget() const override { return false; }

  uint8_t FVariant = 0;
  uint8_t FFighting = 0;   // 1 while the fight runs
  uint8_t FIntroWait = 1;  // 1 until the chase intro has begun
  int FWaitCount = 0;      // ticks counted in the waiting entries

 private:
  // The engine's shake, rumble and exhaust, and the counter.
  void DrivingStep();
  void Fight();
  void Intro();
  // Enters an entry whose wait counts from 0.
  void EnterCounted(int entry);
};

// An exhaust puff: 16 x 16 "exgus", rising 1 px a tick, gone after 16 ticks.
class TExGus : public TEFObj {
 public:
  TExGus(TGame* game, double x, double y, uint8_t dir);
  void Action() override;
};

// The wheel: rocks to and fro, then charges past the hero (speed in eighths of a pixel),
// brakes and charges back. The first truck of the enemy list runs it over when that truck was
// active as the wheel came to life.
class TVeloxTirono : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eRock = 0,  // 0-3 rocking (-1, +2, +1, -2 px a tick), then the jump eRockLoop
    eRockLoop = 4,
    eCharge = 5,  // 5-7 charging, then the jump eChargeLoop
    eChargeLoop = 8,
    eBrake = 9,  // braking, then eBraked (held)
    eBraked = 10,
  };
  static constexpr int kMaxSpeed = 16;  // eighths of a pixel a tick
  static constexpr int kPassBy = 96;    // how far past the hero a charge goes
  static constexpr int kBrakeTicks = 10;

  TVeloxTirono(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;

  TRef<TEnemy> FTruck;  // the truck that can run it over, or none

 private:
  void Rock();
  void Charge();
  void Brake();
};

// The jumping shooter: guarded on the ground for 100 ticks, then it jumps, open to shots,
// and fires a fan of three bullets at the top of the jump.
class TTrisko : public TEnemy {
 public:
  // The entries of its record's animation (each held; the class sets them).
  enum TEntry : int { eStand = 0, eAirSlow = 1, eAirFast = 2, eLanded = 3 };
  static constexpr int kStandTicks = 100, kLandedTicks = 5;

  TTrisko(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;

 private:
  void Jump();
};

// The tyre stack: a head on three tyres. It throws the bottom tyre every 70 ticks (the first
// 30 ticks after it came to life) and drops onto the next; with none left the head hops,
// aimed at the hero the first time, then on in the same direction, turning at walls.
class TTWheel : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eStack = 0,  // 0-4 the stack standing, then the jump eStackLoop
    eStackLoop = 5,
    eLand = 6,   // 6-11 the head landing, then on to eIdle
    eIdle = 12,  // 12-19 the head idle, then the jump eIdleLoop
    eIdleLoop = 20,
    eJump = 21,  // the head in a jump (held)
  };
  static constexpr int kTyres = 3;
  static constexpr int kThrowAt = 70, kFirstCount = 40;
  static constexpr int kAimedJumpAt = 90, kNextJumpAt = 120;
  static constexpr int kStandStill = -100;  // the vertical speed of a stack that has not thrown yet
  static constexpr int kRise = 35;          // how far above its line's point it stands

  TTWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void Respawn() override;
  void Die() override;
  // The touch and damage boxes for the tyres left.
  void SetTyreBoxes();

  std::string FBitmapKey;  // the head's sheet: "twheel", "twheel_a" or "twheel_b"
  const CBitmap8* FTyreBitmap = nullptr;
  int FTyres = kTyres;   // tyres still stacked under the head (0-3)
  uint8_t FJumping = 0;  // 1 while the head is in a jump

 private:
  void ActStack();
  void ActHead();
};

// A thrown tyre: rolls 3 px a tick, falls onto floors and bursts at walls.
class TTWheelAt : public TEAObj {
 public:
  TTWheelAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Die() override;
};

// The head of a destroyed tyre stack flying up: cell 0 of the stack's sheet, 4 px a tick
// for 10 ticks, then it bursts.
class THeadEffect : public TEFObj {
 public:
  THeadEffect(TGame* game, double x, double y, uint8_t dir, const std::string& bitmapKey);
  void Action() override;
  bool IsGone() override;

 private:
  bool FBurst = false;  // the burst has been made
};

}  // namespace vqx
