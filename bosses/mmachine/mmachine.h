// The villain's walking machine TMMachine, the first boss of the last fortress stage (section
// 11), with the small walkers it throws, TMiniMachine, and its exhaust puffs, TMGas.
//
// Its body is one 96 x 144 cell; each leg is a crank of radius 8 turning about a hip point.
// The gait turns the two cranks so that one foot stays planted while the other swings over,
// which carries the body along; the body's height is settled on the floor under the planted
// foot. It walks in, fills its gauge, hops across the room, leaps out of the top of the view
// and crashes down on the hero's half of the room, then hops again or walks, throwing two
// minis that chase the hero and jumping onto him while they live, and walks out of the view
// into the next big jump. Beaten, it blows up for 630 ticks and parks, inactive: the stage
// then moves on to the capsule room.
#pragma once

#include <cstdint>

#include "stage/boss.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;
class TGame;
class TVoltaro;

class TMMachine : public TBoss {
 public:
  enum : uint8_t { msIntro = 0, msHops = 1, msBigJump = 2, msWalk = 3, msDefeated = 4 };
  static constexpr int kBossNumber = 14;
  static constexpr int kWidth = 96, kHeight = 144;
  // FSpeedX and FSpeedY while no jump and no bounce run.
  static constexpr int kNone = -100;
  static constexpr double kRestCrouch = 36;
  // The end script's counter.
  enum : int { kEndFlash = 540, kEndParked = 630 };

  // Placed beyond the view's right edge, facing left, whatever the spawn line says.
  TMMachine(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Hits before its gauge is filled do nothing (it starts with 0 HP and live boxes).
  void TakeDamage(int damage) override;
  // Its own end: no explosion object, no stage clear.
  void Die() override;
  bool IsParkedWalkingMachine() const override { return FActive == 0 && FState == msDefeated; }

  // One tick of the gait: the planted crank turns by pi * rate, the swinging one twice as
  // far; 0 only sets the body on the floor.
  void Gait(double rate);
  void SetFacing(uint8_t dir);
  // The live boxes := the saved ones, mirrored for dir 1.
  void SetLiveBoxes(uint8_t dir);
  void LaunchMinis();
  void ExplodeMinis();

  // The crank points of the legs (world pixels, not truncated).
  double CrankXA() const;
  double CrankXB() const;
  double CrankY(double angle) const;

  uint8_t FState = msIntro;
  const CBitmap8* FFootBitmap = nullptr;
  const CBitmap8* FJointBitmap = nullptr;
  const CBitmap8* FFaceBitmap = nullptr;
  int FFace = 0;
  double FLegA = 0, FLegB = 0;
  int FCrouchPx = 36;
  double FCrouch = kRestCrouch;
  double FFootX = 0;
  int FSteps = 0;
  int FNextBlast = 0;
  int FPlanted = 0;  // 0 leg B planted, 1 leg A
  int FPhase = 0;
  double FHopStep = 0;

 private:
  void Intro();
  void Hops();
  void BigJump();
  void Walk();
  void EndScript();
  void StartHops();
  void StartBigJump();
  void StartWalk();
  void WalkOutCheck();
  void FaceBlink();
  // Moves the body up while the point is blocked and down while it is open; bounded, so that
  // a probe off the map (always blocked) cannot hold the game.
  void Settle(int px, int py);
  // The far leg's probe with the hip at X + 66, as the jumps test it.
  bool FarProbeBlocked() const;
  bool HeroBehindAim() const;
  double HopStep() const;
  void Landing();
  void Blast();
  void DrawLeg(double crankX, double angle, bool nearLeg) const;
};

// A small walker: thrown in an arc, it lands, turns to the hero and walks at him, turning
// after him whenever he gets behind it. It stays until it is shot, or its machine lands from a
// big jump or is beaten.
class TMiniMachine : public TEAObj {
 public:
  // Animation entries: eThrown (held), eLand1-eLand2 (5 ticks each), the walk from eWalk.
  enum TEntry : int { eThrown = 0, eLand1 = 1, eLand2 = 2, eWalk = 3 };
  TMiniMachine(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int speed);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override { return false; }
  void Die() override;
};

// An exhaust puff of the machine (25 ticks).
class TMGas : public TEFObj {
 public:
  TMGas(TGame* game, double x, double y, uint8_t dir);
};

}  // namespace vqx
