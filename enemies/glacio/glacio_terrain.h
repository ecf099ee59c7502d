// The ice stage's objects that work on the map and the camera: the meltable ice strip
// TMeltIce (solid ground turned to ice when its section loads, melted back by the flame
// wheel), the ice foothold TIceAsiba (cracks once stood on for 40 ticks, breaks 60 ticks
// later, leaving the shards of TIceAsibaEffect), and the camera setter TCameraSetterG2 (the
// left scroll limit by the level the hero is on).
//
// The chip sheet of the ice stage keeps the icy look of each meltable ground chip exactly 8
// chips before it: icing takes 8 from the back chip, melting adds 8.
#pragma once

#include <array>
#include <cstdint>

#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

// The chip step between a meltable ground chip and its icy look.
inline constexpr int kMeltChipStep = 8;

class TMeltIce : public TEnemy {
 public:
  // A strip `width` pixels wide over the row of (x, y): its solid tiles turn to ice.
  TMeltIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int width);
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void Action() override {}
  void TakeDamage(int damage) override { (void)damage; }
  // Never used up, reflected or told of a hit; the flame wheel over it melts.
  bool HitByShot(TVAObj* shot) override;
  // The ice tile under the middle of the rolling wheel turns back into ground.
  void ShotArrived(TVAObj* shot) override;
};

class TIceAsiba : public TEAObj {
 public:
  // Its animation: whole in eWhole (held), cracking from eCrack to eBroken (held).
  enum TEntry : int { eWhole = 0, eCrack = 1, eBroken = 3 };
  static constexpr int kCrackAfter = 40;  // ticks of standing on it
  static constexpr int kBreakAfter = 20;  // ticks on the broken entry

  TIceAsiba(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The hero's feet are on it: one more tick of standing (the count is never reset).
  void LandHero() override;
  bool IsGone() override { return false; }
};

// The shards of a breaking foothold: 23 of them, started one after another, each bouncing
// once and blinking as it falls; the effect lasts until the effect list is cleared.
class TIceAsibaEffect : public TEFObj {
 public:
  static constexpr int kShards = 23;
  TIceAsibaEffect(TGame* game, int x, int y, uint8_t dir);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override { return false; }
  // Shard i has started moving on this counter.
  bool Started(int i) const;

  std::array<int, kShards> FShardX{};
  std::array<double, kShards> FShardY{};
  std::array<int, kShards> FShardVY{};
  std::array<uint8_t, kShards> FShardBounced{};
};

// Past x 1440 the upper level (hero Y below 528) scrolls left only to 1280, the lower one
// (below it) to 768.
class TCameraSetterG2 : public TCameraSetter {
 public:
  static constexpr int kUpperLeft = 1280, kLowerLeft = 768, kFromX = 1440, kLevelY = 528;
  TCameraSetterG2(TGame* game, TVoltaro* hero);
  void Action() override;
};

}  // namespace vqx
