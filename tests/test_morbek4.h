// Shared by the tests of the last fortress stage: stage play in a section of the placeholder
// "morbek4" (the engine test room's sections 0, 13 and 14 first on the top screen row, then
// the capsule room's top-row slot (solid), the rematch rooms 2-9 (the coil boss's, 7, a screen
// row down under its solid slot), and the solid slots of 10, 11, 12 and 15; the capsule room,
// section 10, the machine's room and the villain's room lie below, side by side on the fifth
// screen row, and section 15, the way down from 14's hole to the hole over the capsule room,
// above them).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

// The first X of a rematch room of the placeholder "morbek4" (sections 2-9): one screen each
// after the test room's four, the storm boss's room 5 two.
inline int Morbek4SectionX(int section) { return (section + 3 + (section > 5 ? 1 : 0)) * 256; }
// The rooms off the top row: the capsule room at (0, 896), section 10 at (768, 896), the last
// room (the machine's and the villain's) at (1024, 896); their floors' tops at 1088.
inline constexpr int kCapsuleRoomFloor = 1088, kJetRoomX = 768, kJetRoomY = 896;
inline constexpr int kMachineRoomX = 1024, kMachineRoomFloor = 1088;
inline constexpr int kVillainRoomX = 1024, kVillainRoomFloor = 1088;

struct Morbek4Play : StagePlay {
  explicit Morbek4Play(int section, bool clear = false, const std::string& configIni = "",
                       const std::string& content = ContentDir())
      : StagePlay(content, configIni) {
    EnterPlaying("morbek4", section);
    if (clear) ClearObjects();
  }
  template <class T>
  T* Find(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  TStillShot* Shoot(int x, int y, uint8_t kind) {
    auto* s = new TStillShot(&g(), x, y, kind);
    g().FHeroAttacks->Add(s);
    return s;
  }
  // Log lines from `from` on that contain `what`.
  int Count(const std::string& what, size_t from = 0) const {
    int n = 0;
    const auto& lines = rig.host->log.lines;
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].find(what) != std::string::npos) ++n;
    return n;
  }
  // Passes while `busy` holds, at most `limit`; the number run.
  template <class F>
  int While(F busy, int limit = 5000) {
    int n = 0;
    while (busy() && n < limit) Pass(), ++n;
    EXPECT_LT(n, limit) << "still waiting after " << limit << " passes";
    return n;
  }
  // The hero falling from (x, y) (no control keys held).
  void Drop(double x, double y) {
    Stand(x, y);
    hero().SetState(hsAir, 0);
    hero().FSpeedY = 4;
  }
};

}  // namespace vqx::test
