// Checks of a stage's placeholder layout as a player meets it, shared by the stages' own
// layout tests: the hero left standing with no keys, a start (a stage start in a section or a
// restart after a death) waited out until he stands under control, and a block of the map
// that must be solid.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/game.h"
#include "stage/hero.h"
#include "tests/stage_play.h"

namespace vqx::test {

// What befell the hero while he stood with no keys.
struct Stood {
  int hpLost = 0;        // health lost
  bool knocked = false;  // knocked back, or made invulnerable by a hit
  int pushed = 0;        // the farthest he was moved from where he stood, in X
  bool onFloor = false;  // standing (not falling, climbing or dead) at the end
  std::string Describe() const {
    return "lost " + std::to_string(hpLost) + " HP" + (knocked ? ", knocked back" : "") + ", pushed " +
           std::to_string(pushed) + " px" + (onFloor ? "" : ", not standing at the end");
  }
  bool Unhurt() const { return hpLost == 0 && !knocked && pushed == 0 && onFloor; }
};

// Every key the hero answers to let go.
inline void ReleaseKeys(StagePlay& p) {
  for (int vk : {37, 38, 39, 40, 88, 90}) p.rig.Key(vk, false);
}

// `passes` passes with every key up, from the hero as he is now.
inline Stood StandStill(StagePlay& p, int passes) {
  ReleaseKeys(p);
  Stood s;
  const int hp = p.hero().FHP, x = p.hero().FX;
  for (int i = 0; i < passes; ++i) {
    p.Pass();
    const TVoltaro& h = p.hero();
    s.knocked = s.knocked || h.FKnockTimer > 0 || h.FInvulTimer > 0;
    s.pushed = std::max(s.pushed, std::abs(h.FX - x));
  }
  s.hpLost = hp - p.hero().FHP;
  s.onFloor = p.hero().FState == hsStand;
  return s;
}

// Passes until the hero, beamed in at a section's start, stands under control; false when he
// does not within `limit` passes.
inline bool UntilLanded(StagePlay& p, int limit = 600) {
  for (int i = 0; i < limit; ++i) {
    const TVoltaro& h = p.hero();
    if (h.FReady == 1 && h.FControl == 1 && h.FState == hsStand) return true;
    p.Pass();
  }
  return false;
}

// The hero's death where he is, then passes until he has beamed in again at the restart and
// stands under control; false when that does not come within the limits.
inline bool DieAndStartAgain(StagePlay& p) {
  p.hero().Die();
  for (int i = 0; i < 800 && p.hero().FState != hsReady; ++i) p.Pass();
  return p.hero().FState == hsReady && UntilLanded(p);
}

// Whether every tile of columns [c0, c1) and rows [r0, r1) is solid; the first that is not in
// `open`.
inline bool AllSolid(const TGame& g, int c0, int c1, int r0, int r1, std::string& open) {
  for (int c = c0; c < c1; ++c)
    for (int r = r0; r < r1; ++r)
      if (!g.IsTileBlocked(c * 16, r * 16)) {
        open = "tile (" + std::to_string(c) + ", " + std::to_string(r) + ")";
        return false;
      }
  return true;
}

}  // namespace vqx::test
