// The coil stage's two hopping enemies: TCoiln, a small coil bouncing toward the hero in
// alternating high and low hops, and TBobbaroo, a big coil robot hopping 32 px at a time along
// a floor, or upside down along a ceiling, turning at walls and gaps, stepping down one-tile
// ledges and dropping from the ceiling onto a hero passing below.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/enemy.h"

namespace vqx {

class TGame;
class TVoltaro;

// Animation entries of TCoiln (its constructor sets the table).
enum : int {
  cnCrouch = 0,   // 10 ticks: faces the hero on tick 5 (even counter), springs on tick 9
  cnHopFrom = 1,  // 1-5 the hop's rise, 6 held
  cnTop = 7,      // the top of the hop, then 8 held while falling
  cnLand = 9,     // 9-10 the landing, then back to cnCrouch
};

class TCoiln : public TEnemy {
 public:
  TCoiln(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;

 private:
  void SetEntry(int entry);
};

// Animation entries of TBobbaroo (its constructor sets the table).
enum : int {
  brGather = 0,      // 0-5 gathering for a hop, 6 on to brHop
  brTurnCheck = 1,   // its last tick: the turn test
  brStepCheck = 2,   // its last tick: the step-down test
  brLandSound = 3,   // its tick 0: "etyakuti"
  brHop = 9,         // 9-17 the hop
  brHopOn = 12,      // where a turn goes on
  brDropCheck = 13,  // its last tick on a ceiling: the drop test; where a step-down goes on
  brHopEnd = 17,
  brTurn = 20,       // 20-29 turning
  brTurnEnd = 29,
  brStepDown = 32,   // 32-46 stepping down a ledge
  brStepSound = 34,
  brLanded = 37,     // where a drop's landing goes on
  brStepEnd = 46,
  brDrop = 49,       // 49-61 dropping from the ceiling, 62 held while falling
  brDropSound = 61,
  brFalling = 62,
};

class TBobbaroo : public TEnemy {
 public:
  TBobbaroo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view word);
  void Action() override;
  void Draw(uint8_t visible) override;
  void Respawn() override;
  void Die() override;
  void OnAnimFrame(int oldIndex, int newIndex) override;
  void OnAnimLoop(int oldIndex, int newIndex) override;

  void StartTurn();
  void StartStepDown();
  void FinishTurn();
  void FinishHop();
  void FinishStepDown();
  void StartDrop();
  // Touch and damage box by the current frame, mirrored by facing and reversal.
  void SetBodyBoxes();

  uint8_t FReverseStart = 0;
  uint8_t FReversed = 0;

 private:
  void SetEntry(int entry);
  bool LastTickOf(int entry) const;
};

}  // namespace vqx
