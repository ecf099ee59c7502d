// The scrap shield (weapon 3) and the flame wheel (weapon 4).
//
// The scrap shield is three TScrapoShield (kind 7), each two scrap pieces on a circle round
// the hero: they close in from 128 px over 40 ticks, orbit at 24 px, 12 degrees a tick, and are
// thrown outward 3 px a tick; each piece takes six hits and falls apart (TScrapoEffect). They
// go with the hero through section changes.
//
// The flame wheel TCindrelWheel (kind 8) is held at the hero, rolls off on a release after 30
// ticks (or by itself at 90) at 3.5 px a tick, falls and lands, leaves a trail of flames
// (TCindrelEffect), scatters into four flames at a wall or a reflection, and fizzles in water.
#pragma once

#include <array>
#include <cstdint>

#include "stage/effect.h"
#include "stage/hero_attack.h"

namespace vqx {

class TScrapoShield : public TVAObj {
 public:
  enum Mode : uint8_t { Spreading = 0, Orbiting = 1, Thrown = 2 };
  // Piece index 1-3 spaces the three a third of the circle apart. Draws Random(5) for the
  // second piece's column, then Random(4) for its own frame.
  TScrapoShield(TGame* game, TVoltaro* owner, int index);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Only a thrown piece leaves: out of the view widened by twice its size, or broken.
  bool IsGone() override;
  // Falls apart (TScrapoEffect), then the explosion.
  void Explode() override;
  // 10 HP a hit, "athit".
  void HitTarget(TEnemy* target) override;
  bool OutlivesSectionChange() const override { return true; }
  // It goes along with the hero into the next section, orbiting him on the way.
  bool FollowsHero() const override { return true; }
  void FollowHero() override { Action(); }

  // The centre of the circle: the hero's (X + 8, Y + 12).
  bool Centre(int& x, int& y) const;

  double FTheta = 0;     // radians, y pointing down
  uint8_t FMode = Spreading;
  int FSecondFrame = 4;  // the frame column of the second piece, 4-8
  int FOwnFrame = 0;     // 0-3
};

// Two scrap fragments falling apart.
class TScrapoEffect : public TEFObj {
 public:
  // Draws, for each fragment in turn, Random(32) and Random(32) for its place, Random(5) for
  // its speed and Random(7) for its frame.
  TScrapoEffect(TGame* game, double x, double y, uint8_t dir);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Both fragments below the camera's bottom limit.
  bool IsGone() override;

  std::array<double, 2> FPartX{}, FPartY{};
  std::array<int, 2> FPartSpeed{}, FPartFrame{};
};

class TCindrelWheel : public TVAObj {
 public:
  enum Mode : uint8_t { Held = 0, Rolling = 1, Scattered = 2 };
  // Animation entries: 0-5 the wheel lighting up (3 ticks each), 6-11 burning (6 ticks
  // each), 12 the jump back to 6.
  enum Entry : int { Lighting = 0, BurningFirst = 6 };
  // At the hero's position and facing.
  TCindrelWheel(TGame* game, TVoltaro* owner);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;
  void Reflect() override { Scatter(); }
  void HitTarget(TEnemy* target) override;  // "athit"

  // Rolls off in the hero's facing.
  void Launch();
  // Four flames without a touch box (the claw boss's goo burns it too). Draws Random(16)
  // twice for each flame.
  void Scatter();

  uint8_t FMode = Held;
  std::array<double, 4> FFlameX{}, FFlameY{};

 private:
  bool InWater() const;
};

// A flame left behind by the rolling wheel: 15 ticks.
class TCindrelEffect : public TEFObj {
 public:
  TCindrelEffect(TGame* game, double x, double y, uint8_t dir);
};

}  // namespace vqx
