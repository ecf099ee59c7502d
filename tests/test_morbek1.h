// Shared by the tests of the first fortress stage: stage play in a section of the placeholder
// "morbek1" (ten sections side by side on the top screen row, the floor's top at y 192), the
// section's first X, objects placed by their spawn lines, and the log of the sounds and tunes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

// The first X of each placeholder section (in screens: 4, 2, 2, 2, 3, 2, 1, 2, 3, 1 wide).
inline int Morbek1SectionX(int section) {
  static const int kScreens[] = {0, 4, 6, 8, 10, 13, 15, 16, 18, 21};
  return section >= 0 && section < 10 ? kScreens[section] * 256 : 0;
}
inline constexpr int kRivalRoom = 6, kBossRoom = 9;

struct Morbek1Play : StagePlay {
  // Section `section` faded in with the hero standing `x` px right of its start (a negative
  // x leaves him as the entry has put him); with `clear` its own objects are taken away.
  explicit Morbek1Play(int section, double x = 40, bool clear = true, const std::string& configIni = "")
      : StagePlay(ContentDir(), configIni) {
    EnterPlaying("morbek1", section);
    x0 = Morbek1SectionX(section);
    if (x >= 0) Stand(x0 + x);
    if (!clear) return;
    ClearObjects();
  }
  template <class T>
  T* Find(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  TStillShot* Shoot(int x, int y, uint8_t kind, uint8_t dir = 0) {
    auto* s = new TStillShot(&g(), x, y, kind);
    s->FDir = dir;
    g().FHeroAttacks->Add(s);
    return s;
  }
  const std::string& Channel(int ch) { return g().FSE->FChannelKeys[static_cast<size_t>(ch)]; }
  // Passes while `busy` holds, at most `limit`; the number run.
  template <class F>
  int While(F busy, int limit = 5000) {
    int n = 0;
    while (busy() && n < limit) Pass(), ++n;
    EXPECT_LT(n, limit) << "still waiting after " << limit << " passes";
    return n;
  }

  int x0 = 0;
};

}  // namespace vqx::test
