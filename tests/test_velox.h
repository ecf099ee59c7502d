// Shared by the tests of the car stage's objects: stage play in the placeholder "velox", on a
// flat stretch of its road with the section's own objects taken away (section 9, on the way
// back along screen row 2: floor top at y 640, the view at (2048, 448), the section's right
// screen, where the way from section 8 comes in) or in the section of an object's own,
// objects placed by spawn lines through the factory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

// The road: the view's screen of section 9, its floor's top at y 640 (tile row 40).
inline constexpr int kRoadSection = 9;
inline constexpr int kRoadLeft = 2048, kRoadTop = 448, kRoadFloor = 640;
inline constexpr int kRoadColumn = kRoadLeft / 16;  // 128
inline constexpr int kRoadRow = kRoadFloor / 16;    // 40
// The way along screen row 1 (sections 10 to 16): the views' top at y 224, the floor's top at
// y 416.
inline constexpr int kUpperTop = 224, kUpperFloor = 416;
// A spawn line's place on the road: the tile column `dx` right of the view's left edge, the
// tile row `dy` below its floor's top (-2 a 32-pixel enemy's row on the floor).
inline std::string RoadAt(int dx, int dy) {
  return std::to_string(kRoadColumn + dx) + "," + std::to_string(kRoadRow + dy);
}

struct VeloxPlay : StagePlay {
  // Section `section` of "velox", faded in; with clear set the section's own objects are
  // taken away and the hero stands at the left of the road's screen, the view on it.
  explicit VeloxPlay(int section = kRoadSection, bool clear = true) {
    EnterPlaying("velox", section);
    if (!clear) return;
    ClearObjects();
    Stand(kRoadLeft + 24, kRoadFloor - 32);
    cam().SetX(kRoadLeft);
    cam().SetY(kRoadTop);
  }
  template <class T>
  T* LastOf(TTwinList& list) {
    T* last = nullptr;
    for (T* o : list.OfType<T>()) last = o;
    return last;
  }
  // A still shot of a weapon kind over (x, y), tested by the tick against every object.
  TStillShot* Shoot(int x, int y, uint8_t kind, int size = 8) {
    auto* shot = new TStillShot(&g(), x, y, kind, size);
    g().FHeroAttacks->Add(shot);
    return shot;
  }
  // Effects started on a channel (-1 any channel) with a key, by the event log's "se play"
  // lines (pass, "se play", channel, key, mode).
  int Played(const std::string& key, int channel = -1) const {
    int n = 0;
    const std::string play = "se play\t";
    for (const std::string& l : rig.host->log.lines) {
      const size_t at = l.find(play);
      if (at == std::string::npos) continue;
      const std::string rest = l.substr(at + play.size());
      const size_t tab = rest.find('\t');
      if (tab == std::string::npos || rest.compare(tab + 1, key.size() + 1, key + "\t") != 0) continue;
      if (channel >= 0 && rest.substr(0, tab) != std::to_string(channel)) continue;
      ++n;
    }
    return n;
  }
};

}  // namespace vqx::test
