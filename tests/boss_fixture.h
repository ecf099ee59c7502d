// Shared by the tests of the boss base, the stage clear and the bosses: stage play with the
// hero standing and the view at (0, 0), a fixture boss on the tests' fixture record, and a
// log of the scripted steps seen tick by tick.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "stage/stage_clear.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

// A boss on the fixture record "damage" (16 x 16, HP 20, touch and damage boxes over the
// cell). It does nothing a tick; Reveal does what a boss's intro ends with.
class TFixtureBoss : public TBoss {
 public:
  TFixtureBoss(TGame* g, int x, int y, int bossNo) : TBoss(g, x, y, 1, g->FVoltaro, "damage", bossNo) {}
  void Action() override { ++Acted; }
  void Reveal() {
    FDamageBox = FSavedBoxes.Damage;
    FBarShown = 1;
  }
  int Acted = 0;
};

// Stage play in `key` section `section`, faded in, the hero standing at X 40 on the floor,
// the view at (0, 0), the section's own objects cleared away.
struct BossPlay : StagePlay {
  BossPlay(const std::string& key, int section, const std::string& configIni = "",
           const std::string& content = ContentDir())
      : StagePlay(content, configIni) {
    EnterPlaying(key, section);
    Stand(40);
    cam().SetX(0);
    cam().SetY(0);
    g().FEnemies->Clear();
    g().FEnemyAttacks->Clear();
  }
  // A fixture boss at (x, y), its intro done.
  TFixtureBoss* AddBoss(int x, int y, int bossNo, bool reveal = true) {
    auto* b = new TFixtureBoss(&g(), x, y, bossNo);
    g().AddEnemy(b);
    if (reveal) b->Reveal();
    return b;
  }
  // A still shot of the buster over (x, y) for the next tick.
  TStillShot* Shoot(int x, int y, uint8_t kind = 0) {
    auto* s = new TStillShot(&g(), x, y, kind);
    g().FHeroAttacks->Add(s);
    return s;
  }
  template <class T>
  T* Find(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  // The number of the first log line (from `from` on) that contains `what`, or -1.
  int EventAt(const std::string& what, size_t from = 0) const {
    const auto& lines = rig.host->log.lines;
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].find(what) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace vqx::test
