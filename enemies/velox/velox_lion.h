// The lion-truck chase at the end of the car stage (sections 13 to 15): the lion-faced truck
// TSisiTruck walls the left of the screen, opens its jaw and launches small cars
// (TMiniSisi) that race off to the right and come back on one of five lanes; a shot at its
// face lowers a shutter over it for a while. Destroyed, it breaks into debris (TSisiBroken),
// stops the road and opens its wall. Two wheel sprites (TSisiWheel) turn under it. The road
// behind is TSisiScroll, the stage's big background object that the section script makes.
#pragma once

#include <array>
#include <cstdint>

#include "engine/object.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;

class TSisiTruck : public TEnemy {
 public:
  // The entries of its animation (every one held: the Action chooses the frame).
  enum TEntry : int { eShut = 0, eOpening = 1, eOpen = 2, eWreck = 6 };
  // The count at which a launch pattern begins, and the one at which it ends.
  static constexpr int kPatternFrom = 150, kPatternEnd = 210;
  static constexpr int kShutterTicks = 45;
  // Where the small cars leave the truck.
  static constexpr int kLaunchX = 46, kLaunchY = 72;

  TSisiTruck(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  // A shot at the face lowers the shutter (once it is up again).
  void ShotArrived(TVAObj* shot) override;
  // The wreck: debris, the road and the chip animations stopped, the wall open, the small
  // cars destroyed and the wheels stopped; no drop.
  void Die() override;
  bool BirdMayTarget() const override { return false; }

  // The shutter's stage (3 lowest to 5 closed) for a timer value.
  static int ShutterStage(int timer);

  uint8_t FAlive = 1;
  int FPattern = 0;   // the launch pattern being played, 1-7, 0 for none
  int FJawTimer = 0;  // ticks left of the shutter
  // The wall's tile rows, kept from the construction so that its death clears exactly them.
  int FWallTop = 0, FWallBottom = -1;

 private:
  void Launch(int lane);
  void SetWall(uint8_t attr);
};

// A small car: out to the right at 3 px a tick, then back along its lane (the lane's value
// plus the top limit when it was made), gone past the left edge of the arena.
class TMiniSisi : public TEAObj {
 public:
  TMiniSisi(TGame* game, int x, int y, TVoltaro* hero, int lane);
  void Action() override;
  bool IsGone() override;
  void Die() override;

  int FLaneY = 0;
};

// Five pieces of the wreck thrown up; each bounces once on a floor, and the effect ends
// once every piece has fallen below the view's bottom limit.
class TSisiBroken : public TEFObj {
 public:
  struct TPiece {
    double X = 0, Y = 0;
    int SpeedX = 0, SpeedY = 0;  // quarter pixels a tick
    uint8_t Bounced = 0;
    int Cell = 0;
  };

  TSisiBroken(TGame* game, double x, double y);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;

  std::array<TPiece, 5> FPieces{};
};

// A wheel under the truck: turns, never touches anything; stopped it is hidden for good.
class TSisiWheel : public TEnemy {
 public:
  TSisiWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void Stop() { FActive = 0; }
};

// The road behind the chase, drawn over the back chips in view coordinates: the buildings
// of the top four tile rows move 1 px a tick, the road's rows 2 px a tick; "car" loops on
// channel 6. It runs from section 14 on, until the truck's death stops it.
class TSisiScroll : public TEnemy {
 public:
  static constexpr int kRoadChannel = 6;

  TSisiScroll(TGame* game, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  // The road stops, and its sound with it.
  void StopSound();

  int FOffsetA = 0;                                   // -255..0
  int FOffsetB = 0;                                   // -63..0
  std::array<std::array<uint16_t, 4>, 16> FLayerA{};  // [column][row]
  std::array<std::array<uint16_t, 2>, 4> FLayerB{};
  std::array<uint16_t, 2> FLayerC{};
  int FSoundStarted = 0;

 private:
  void DrawTile(uint16_t tile, int x, int y) const;
};

}  // namespace vqx
