// What the fight routes foresee of the hero by his own rules: the boxes he is touched by, his
// walk and jump, and the line his shots fly along. The fortress rivals' dodge
// (tests/routes/dodge.h) and the boss fights (tests/routes/fight.h) both build on it.
#pragma once

#include "engine/geometry.h"

namespace vqx {
class TVoltaro;
}

namespace vqx::test {

// A box in stage pixels, edges included; an empty one (right < left) meets nothing.
struct Box {
  double left = 0, top = 0, right = -1, bottom = -1;
  bool Meets(const Box& o) const {
    return right >= left && o.right >= o.left && left <= o.right && o.left <= right && top <= o.bottom &&
           o.top <= bottom;
  }
};

// An object's box `r` with its top-left at (x, y).
inline Box BoxAt(double x, double y, const TRect& r) { return {x + r.Left, y + r.Top, x + r.Right, y + r.Bottom}; }

inline constexpr double kHeroWalk = 1.4;    // px a pass
inline constexpr int kHeroJumpSpeed = -20;  // quarter pixels a pass
inline constexpr int kHeroJumpDrop = 5;     // his air cell sits this much lower

// The top and bottom of the shot that weapon `weapon` (0 the charged buster, 1-8 a boss
// weapon) would fire now: a shot leaves 3 px below his top standing, 4 px above it in the air,
// its box that far below: the charged shot's 5-26, the ice cracker's 9-21, the strike's 6-24,
// the noise's 0-16.
void ShotLine(const TVoltaro& h, int weapon, int& top, int& bottom);

}  // namespace vqx::test
