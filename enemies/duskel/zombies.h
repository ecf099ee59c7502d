// The castle's zombie robots TZombie: they rise from the ground, climb out of a broken robot,
// stand dormant until the hero comes near (turning shots away), or step out of an elevator
// door; then they walk, shed their head and hand, and at last collapse. TZombieSetter, an
// invisible controller, brings the section's idle zombies back at nine fixed points near the
// hero. The effects that belong to them: the earth puffs TZombieKemuri, a falling head or
// hand TZombieParts and a head knocked off by a hit, TFlyHead.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "stage/effect.h"
#include "stage/enemy.h"

namespace vqx {

class TZombie : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eRise = 0,  // 0-3 rising from the ground
    eRiseLast = 3,
    eRisen = 4,  // held: risen, or dormant
    eWake = 5,   // 5-9 stirring; the hop on tick 9 of eHop
    eArm = 7,
    eHop = 9,
    eAir = 10,     // held: in the air
    eLanded = 11,  // held
    eClimb = 12,   // out of the robot or the door, then the jump eClimbLoop to eAir
    eClimbLoop = 13,
    eWalk = 15,  // 15-18, then the jump eWalkLoop back to eWalk
    eWalkLoop = 19,
    eCollapse = 20,  // 20-26; eCollapsed holds
    eCollapsed = 26,
  };
  enum TMode : uint8_t { mGround = 0, mRobot = 1, mDormant = 2, mElevator = 3 };
  // Cells of its sheet beyond the frames: the head and the hand are drawn over a walking or
  // collapsing frame from these offsets; the mark of its rising place is the cell at
  // column kMarkColumn, row kMarkRow.
  static constexpr int kHeadCells = 12, kHandCells = 24;
  static constexpr int kMarkColumn = 5, kMarkRow = 1;
  // World X of the three elevator doors, and the back-layer cells that door 1 opens.
  static constexpr int kDoorX[3] = {3880, 3944, 4008};
  static constexpr int kDoorColumn = 247, kDoorFirstRow = 75, kDoorLastRow = 78, kDoorOpenColumn = 256;
  static constexpr int kWake = 48;

  TZombie(TGame* game, int x, int y, TVoltaro* hero, std::string_view word);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override;
  void CheckDespawn() override;
  void Respawn() override;
  void TakeDamage(int damage) override;

  // The appearance by its word: "ground", "robot", "elevator" (at door doorType) or any
  // other word (dormant).
  void SetMode(std::string_view word, int doorType);
  void StartWalking();
  void Collapse();

  uint8_t FMode = mDormant;
  int FDoorType = 0;
  uint8_t FWalking = 0, FFast = 0, FCollapsed = 0, FMarkShown = 0, FHasHead = 1, FHasHand = 1;
  int FLifeTime = 0;  // ticks since it began walking or collapsing
  const CBitmap8* FRobotBitmap = nullptr;
  const CBitmap8* FWindowBitmap = nullptr;

 private:
  void Walk();
  void Appear();
  // It sinks 1 px at a time onto the floor under its feet.
  void DropToFloor();
};

// Every 60 ticks, while fewer than three enemies are active, it brings the first idle zombie
// back at one of the three points nearest the hero, never the one it used last.
class TZombieSetter : public TEnemy {
 public:
  struct TSetterPoint {
    int Column, Row;
    const char* Word;
  };
  static constexpr std::array<TSetterPoint, 9> kPoints = {{
      {55, 65, "ground"},
      {59, 61, "robot"},
      {61, 63, "ground"},
      {65, 61, "ground"},
      {71, 61, "ground"},
      {76, 63, "ground"},
      {77, 61, "robot"},
      {84, 63, "ground"},
      {87, 63, "ground"},
  }};
  static constexpr int kEvery = 60;
  static constexpr int kMostActive = 3;

  TZombieSetter(TGame* game, TVoltaro* hero);
  void Action() override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}

  int FLastPoint = -1;
};

// Earth thrown up by a rising zombie: 16 x 16 "zombie_kemuri", four frames of 3 ticks.
class TZombieKemuri : public TEFObj {
 public:
  TZombieKemuri(TGame* game, double x, double y);
};

// A head ("head") or hand ("hand") that falls off a walking zombie: it lands, blinks and is
// gone after 90 ticks.
class TZombieParts : public TEFObj {
 public:
  static constexpr int kLife = 90;
  TZombieParts(TGame* game, double x, double y, uint8_t dir, std::string_view part);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;

  uint8_t FIsHead = 1;
  uint8_t FLanded = 0;
};

// A head knocked off a walking zombie: it flies off 2.5 px a tick, bounces once and bursts at
// its second landing or at a wall.
class TFlyHead : public TEFObj {
 public:
  TFlyHead(TGame* game, double x, double y, uint8_t dir, uint8_t flyLeft);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override { return false; }  // it leaves by bursting

  uint8_t FFlyLeft = 0;
  int FLandings = 0;

 private:
  void Explode();
};

}  // namespace vqx
