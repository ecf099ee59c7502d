// The storm robot TNubelo and the thunder column TNubeloThunder, which the nimbo boss calls
// down onto himself too.
//
// The storm robot waits on its spot until the hero has come within 63 px (and at least 75
// ticks have passed), rises 196 px at 3 px a tick and sinks back swaying; the thunder variant
// first runs its thunder entries, with the sound at entry 7 and one column dropped at entry
// 13. It spawns and sleeps by its X alone.
//
// The column falls 8 px a tick with a trail of up to three segments above its head, which
// hurts too. Aimed at a boss, it strikes him once its point (X + 16, Y + 15) is in his touch
// box: a TLightning flashes there, and the column sinks into him segment by segment.
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

// Animation entries of the record "nubelo".
enum : int {
  neIdle = 0,          // 0-5 waiting, rising and sinking (a loop that stays in 0-5)
  neThunder = 6,       // 6-13 the thunder, carried on by the animation
  neThunderSound = 7,  // "thunder" on its first tick
  neThunderDrop = 13,  // the column
  neThunderHold = 14,  // held: counted 30 ticks
};

class TNubelo : public TEnemy {
 public:
  enum : uint8_t { nsWaiting = 0, nsRising = 1, nsThundering = 2, nsSinking = 3 };

  TNubelo(TGame* game, int x, int y, TVoltaro* hero, uint8_t thunder);
  void Action() override;
  // By X alone: armed while the spawn X is out of view, back when it is in view.
  void CheckSpawn() override;
  // By X alone: asleep once farther out than two cells left or one cell right.
  void CheckDespawn() override;
  void Respawn() override;

  uint8_t FState = nsWaiting;
  uint8_t FThunder = 0;  // 1: the thunder variant
  int FPhase = 0;        // degrees of the sway

 private:
  bool SpawnXInView() const;
};

class TNubeloThunder : public TEAObj {
 public:
  // A column at (x, y); boss is the boss it strikes, or null (the storm robot's).
  TNubeloThunder(TGame* game, int x, int y, TVoltaro* hero, TRealObj* boss);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;

  int FStartY = 0;
  TRect FCreatedBox;  // the touch box as created
  TRef<TRealObj> FBoss;
  uint8_t FStruck = 0;
  int FStruckY = 0;

 private:
  void DrawSegment(int i) const;
};

}  // namespace vqx
