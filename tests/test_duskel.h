// Shared by the tests of the haunted castle's objects: stage play in a section of the
// placeholder "duskel", faded in, with the section's own objects cleared away, objects placed
// by their spawn lines through the factory.
//
// The placeholder's rooms used here: section 1 (x 256-767, the view from 352 to 512) has its
// floor top at 192, a ceiling at row 3 (y 48-63) with a slot over columns 41-44, and a ledge
// (row 8, columns 24-27) with a ladder at column 28; section 2 holds the zombies' ground
// (floor tops at rows 68, 66, 64, 66 and 68 from column 48, 59, 64, 75 and 91 on); sections
// 3, 4 (the candle room's two parts) and 5 run along the fifth screen row with their floor top
// at y 1088.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

inline constexpr int kBandFloorY = 1088;

struct DuskelPlay : StagePlay {
  // Section `section`, the hero standing at (heroX, heroY), the view at (camX, camY).
  DuskelPlay(int section, double heroX, double heroY, int camX, int camY) : floorY(heroY) {
    EnterPlaying("duskel", section);
    Stand(heroX, heroY);
    cam().SetX(camX);
    cam().SetY(camY);
    ClearObjects();
  }
  // The hero standing at x on the floor he was first put on, or at (x, y).
  void Stand(double x) { StagePlay::Stand(x, floorY); }
  void Stand(double x, double y) { StagePlay::Stand(x, y); }
  // Ticks until the predicate holds (at most `limit`); answers the ticks passed, or -1.
  template <class F>
  int Until(F done, int limit = 3000) {
    for (int t = 1; t <= limit; ++t) {
      Pass();
      if (done()) return t;
    }
    return -1;
  }
  template <class T>
  T* FirstOf(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  // The times the effect `key` was started, on any channel.
  int Plays(const std::string& key) const {
    int n = 0;
    for (const std::string& l : rig.host->log.lines)
      if (l.find("se play\t") != std::string::npos && l.find("\t" + key + "\t") != std::string::npos) ++n;
    return n;
  }
  // A still shot of a weapon kind over (x, y), tested against everything by the next tick.
  TStillShot* Shoot(int x, int y, uint8_t kind, int size = 8) {
    auto* s = new TStillShot(&g(), x, y, kind, size);
    g().FHeroAttacks->Add(s);
    return s;
  }

  double floorY;
};

// Section 1: the hero on the floor at x 460, the view at its left limit (or at camX).
struct CastlePlay : DuskelPlay {
  explicit CastlePlay(int camX = 352) : DuskelPlay(1, 460, 161, camX, 0) {}
};

}  // namespace vqx::test
