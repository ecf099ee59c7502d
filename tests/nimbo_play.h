// Shared by the tests of the nimbo stage's objects: stage play in a plain section of the
// placeholder "nimbo" (section 7: X 3584-4095 on the top screen row, floor top at 192, a
// ledge at columns 232-235 row 8 and a ladder in column 236), faded in, the section's own
// objects cleared away, the hero standing near its left end and the view at its left end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "stage/hero.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

inline constexpr int kNimboLeft = 3584;  // section 7's left end
inline constexpr int kStandY = 161;      // the hero standing on the floor

struct NimboPlay : StagePlay {
  explicit NimboPlay(int section = 7, const std::string& configIni = "", const std::string& content = ContentDir())
      : StagePlay(content, configIni) {
    EnterPlaying("nimbo", section);
    ClearObjects();
    left = cam().Left;
    Stand(left + 40);
    cam().SetX(left);
    cam().SetY(0);
  }
  // Places one object by its spawn line (tile coordinates from the section's left end) and
  // answers the last enemy of its class.
  template <class T>
  T* Spawn(const std::string& key, int column, const std::string& rest) {
    g().SpawnObject(key + "," + std::to_string(left / 16 + column) + "," + rest);
    T* last = nullptr;
    for (T* e : g().FEnemies->OfType<T>()) last = e;
    return last;
  }
  // A still shot of a weapon kind over (x, y) for the next tick, used up by its first hit
  // like the buster's.
  TStillShot* Shoot(int x, int y, uint8_t kind = 0, int size = 8) {
    auto* s = new TStillShot(&g(), x, y, kind, size);
    s->FPierceOnKill = 0;
    g().FHeroAttacks->Add(s);
    return s;
  }
  // The hero out of harm's way.
  void Shielded() { hero().FScriptInvincible = 1; }

  int left = 0;
};

}  // namespace vqx::test
