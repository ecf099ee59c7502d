// The last fortress stage's gimmicks: the count jets TCountJet, platforms that start a
// countdown when the hero lands on them, drift right carrying him and blow up at its end, and
// the rematch capsules TCapsule of the capsule room (section 1), each taking a hero who steps
// into it to the room of one of the eight stage bosses. A capsule whose boss has been beaten
// again stands closed (its picture is in the map's front layer) and does nothing.
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TGame;
class TVoltaro;

class TCountJet : public TEnemy {
 public:
  // Animation entries: eIdle (frame 0, held), the countdown eCount1-eCount4 (frames 3, 6, 9,
  // 12 of 50 ticks each), eLast (frame 15, held while its counter runs to the blast).
  enum TEntry : int { eIdle = 0, eCount1 = 1, eCount2 = 2, eCount3 = 3, eCount4 = 4, eLast = 5 };
  static constexpr int kCountTicks = 50;
  static constexpr int kBlastPower = 2;

  // The direction is always 0 (the row passes none).
  TCountJet(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void OnAnimFrame(int oldIndex, int newIndex) override;
  // The first landing starts the countdown; later ones (while it runs) carry the hero along.
  void LandHero() override;

  bool Counting() const { return FAnimIndex != eIdle; }
};

// Destination sections of the capsules, and the boss each leads to.
inline constexpr int kFirstRematchRoom = 2, kLastRematchRoom = 9;
// The boss of a capsule's destination section (0 for any other section).
int CapsuleBoss(int destination);

class TCapsule : public TEnemy {
 public:
  // Front-layer chips of the capsule's 2 x 2 tiles: open (upper row, lower row), closed.
  static constexpr uint16_t kOpenChips[4] = {26, 27, 42, 43};
  static constexpr uint16_t kClosedChips[4] = {24, 25, 40, 41};
  // The fade-out starts this many ticks after the hero entered.
  static constexpr int kFadeFrom = 10;

  // (x, y) the spawn tile's corner; the 2 x 2 chips go from the tile column of x and the row
  // below y. An open capsule stands 8 px right of x.
  TCapsule(TGame* game, int x, int y, int destination, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Active (open) or closed for good from creation: the camera changes neither.
  void CheckSpawn() override {}
  void CheckDespawn() override {}

  uint8_t FBoss = 0;
  uint8_t FDone = 0;  // the boss is in the rematch set: closed
  int FDestination = 0;
  uint8_t FEntered = 0;

 private:
  // The hero takes the pose in the capsule, fades out and beams into the boss's room.
  void TakeHero(TVoltaro& hero);
  void Teleport(TVoltaro& hero);
};

}  // namespace vqx
