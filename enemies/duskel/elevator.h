// The castle's lift, TEvDuskel, with the two pieces of floor beside it, TEvAsiba, and the inert
// TDuskelKresh.
//
// Once the hero steps onto the lift he is pinned on it for 180 ticks: a quake at 60, the floor
// beside it breaking away at 120. Then it rises through three screens, the camera's limits
// following it, and stops at two floors, where waves of zombies come out of the elevator
// doors (the section's idle zombies, brought back in their elevator appearance); each floor's
// script waits for the waves to be dealt with before the lift goes on. The third stop is the
// last. Every coordinate is the castle map's: the lift's shaft at X 3840-4095, its first top
// limit 1568 and its stops at top limits 1344, 1120 and 896.
#pragma once

#include <cstdint>

#include "engine/object.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TZombie;

// A piece of floor beside the lift: once the lift lets it go it clears its four tiles and
// falls out of view. It stays until then, whether in view or not.
class TEvAsiba : public TEAObj {
 public:
  TEvAsiba(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;
  bool IsGone() override;
};

class TEvDuskel : public TEnemy {
 public:
  enum : uint8_t { lpWaiting = 0, lpRising = 1, lpStopped = 2 };
  static constexpr int kHold = 180, kQuake = 60, kLedgesFall = 120;
  static constexpr int kFirstStop = 1344, kStopStep = 224, kLastFloor = 3;
  static constexpr int kLedgeY = 1760, kLeftLedgeX = 3840, kRightLedgeX = 4032;
  static constexpr int kFloor1Height = 1456, kFloor2Height = 1232;

  TEvDuskel(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void Respawn() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}

  // The first inactive zombie of the enemy list, or none; whether any zombie is active.
  TZombie* FindIdleZombie() const;
  bool AnyZombieActive() const;
  // A zombie out of door n at height h; false when none was idle.
  bool DoorSpawn(int door, int height);

  uint8_t FPhase = lpWaiting;
  int FFloor = 0;
  int FWave = 0;
  double FLiftY = 0;
  uint8_t FDoorsDone = 0;  // the doors a wave step has opened, by bit
  TRef<TEvAsiba> FLedges[2];

 private:
  void Wait();
  void Rise();
  void Stopped();
  void Floor1();
  void Floor2();
  // The doors of a step, each once; true once all of them were opened.
  bool Doors(std::initializer_list<int> doors, int height, bool needEach);
  void LeaveWave();
  void Release();
  void SetRowAttr(uint8_t attr);
};

// An enemy of the castle that never wakes: only its record is read.
class TDuskelKresh : public TEnemy {
 public:
  TDuskelKresh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override {}
  void Draw(uint8_t) override {}
  void CheckSpawn() override {}
};

}  // namespace vqx
