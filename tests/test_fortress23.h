// Shared by the tests of the second and third fortress stages: stage play in a section of the
// placeholder "morbek2" or "morbek3" entered as the stage select enters it, the first object of
// a class, shots placed by hand, waits with a limit, and a seed for a wanted draw.
//
// The placeholder "morbek2": the rival's room is section 6 (view x 1536-1791, y 1568-1791,
// the floor's top at 1760), the turtle's section 8 (view x 2304-2559, the same rows, walled in
// columns 144 and 159). "morbek3": the flying machine's room is section 13 (from x 3328, the
// floor's top at 176).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

inline constexpr int kM2FloorTop = 1760;  // the bottom screen row's floor in "morbek2"

struct FortressPlay : StagePlay {
  // Section `section` of `stage`, its fade-in's last tick run (the objects of its spawn lines
  // have acted once).
  FortressPlay(const std::string& stage, int section, const std::string& configIni = "")
      : StagePlay(ContentDir(), configIni) {
    EnterPlaying(stage, section);
  }
  template <class T>
  T* Find(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  // A still shot of weapon kind `kind` (8 x 8) at (x, y), in the hero's attacks.
  TStillShot* Shoot(int x, int y, uint8_t kind) {
    auto* s = new TStillShot(&g(), x, y, kind);
    g().FHeroAttacks->Add(s);
    return s;
  }
  // Passes while `busy` holds, at most `limit`; the number run.
  template <class F>
  int While(F busy, int limit = 5000) {
    int n = 0;
    while (busy() && n < limit) Pass(), ++n;
    EXPECT_LT(n, limit) << "still waiting after " << limit << " passes";
    return n;
  }
  // The hero out of harm's way: invincible by script, standing at x on the floor whose top
  // is at `floorTop`.
  void HeroAside(double x, int floorTop) {
    Stand(x, floorTop - 31);
    hero().FScriptInvincible = 1;
  }
};

// A seed whose next Random(n) is `draw`.
inline uint32_t SeedDrawing(int n, int draw) {
  for (uint32_t seed = 1;; ++seed) {
    RandSeed(seed);
    if (Random(n) == draw) return seed;
  }
}

}  // namespace vqx::test
