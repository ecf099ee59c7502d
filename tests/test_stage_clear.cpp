// The stage clear through the stage tick, after a fixture boss's defeat: the whole ordinary
// timeline to the teleport out and the weapon-get scene, the walk-out-only variant of a boss
// defeated before, the weather boss's first defeat, the restart while the hero is dead, the
// wait for a hero in the air, and the rematch variant of "morbek4" up to its return to the
// capsule room or on to section 10.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/item.h"
#include "tests/boss_fixture.h"
#include "tests/fixture_content.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::BossPlay;
using test::TFixtureBoss;

// The boss at (160, 176) shot down on the next tick; answers its stage clear.
TStageClear* Defeat(BossPlay& p, int bossNo) {
  TFixtureBoss* b = p.AddBoss(160, 176, bossNo);
  b->FHP = 10;
  p.Shoot(164, 180);
  p.Pass();
  EXPECT_EQ(b->FActive, 0);
  return p.Find<TStageClear>(*p.g().FEnemyAttacks);
}

// Passes until the stage clear's counter has reached `counter` (at most `limit` passes);
// answers the number of passes.
int RunTo(BossPlay& p, TStageClear* s, int counter, int limit = 2000) {
  int n = 0;
  while (s->FCounter < counter && n < limit) p.Pass(), ++n;
  EXPECT_EQ(s->FCounter, counter);
  return n;
}

// The placeholder room's ledge (row 8, columns 8-11) taken away: nothing above the middle.
void ClearLedge(TGame& g) {
  for (int c = 8; c < 12; ++c) g.SetTileAttr(c, 8, 0);
}

TEST(StageClear, TheWholeVictoryFromTheTuneToTheWeaponGetScene) {
  BossPlay p("glacio", 0);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  ClearLedge(g);
  TStageClear* s = Defeat(p, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FCounter, 0) << "made in the hit step: it acts from the next tick";

  // 240: the victory tune; control, shots and sound go.
  EXPECT_EQ(RunTo(p, s, 240), 240);
  p.Shoot(20, 20);
  hero.FCharge = 50;
  hero.SetState(hsWalk, 0);
  size_t log = p.LogSize();
  p.Pass();
  EXPECT_GE(p.EventAt("bgm start\tvictory", log), 0);
  EXPECT_GE(p.EventAt("bgm loop\t0", log), 0);
  EXPECT_EQ(hero.FControl, 0);
  EXPECT_EQ(hero.FCharge, 0);
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_TRUE(g.FHeroAttacks->IsEmpty());

  // 480: the walk to the view's middle (camera X 0 + 112), the tune stops.
  EXPECT_EQ(RunTo(p, s, 480), 239);
  log = p.LogSize();
  p.Pass();
  EXPECT_EQ(s->FTargetX, 112);
  EXPECT_EQ(s->FWalkDir, 0);
  EXPECT_EQ(hero.FAutoWalk, 1);
  EXPECT_GE(p.EventAt("bgm stop", log), 0);
  // 481: seven slow steps of 0.2 px, then 1.4 px a tick, until within 4 px.
  std::vector<double> xs;
  while (s->FCounter == TStageClear::kWalk && xs.size() < 200) {
    xs.push_back(hero.FExactX);
    p.Pass();
  }
  ASSERT_GE(xs.size(), 10u);
  EXPECT_NEAR(xs[2] - xs[1], 0.2, 1e-9);
  EXPECT_NEAR(xs[9] - xs[8], 1.4, 1e-9);
  EXPECT_LE(std::abs(hero.FX - 112), 4);
  EXPECT_GT(std::abs(Trunc(xs[xs.size() - 2]) - 112), 4);
  // The jump: teleportout on channel 1, speed -30.
  EXPECT_EQ(hero.FState, hsAir);
  EXPECT_EQ(hero.FAutoWalk, 0);
  EXPECT_EQ(g.FSE->FChannelKeys[1], "teleportout");
  // 482: 49 ticks later his speed is 18 on the way down: he hovers in the orbs.
  int rising = 0;
  while (s->FCounter == TStageClear::kHoverWait && rising < 100) p.Pass(), ++rising;
  EXPECT_EQ(rising, 48);
  EXPECT_EQ(hero.FHover, 1);
  auto* orbs = p.Find<TEnergy>(*g.FEffects);
  ASSERT_NE(orbs, nullptr);
  EXPECT_EQ(s->FY, hero.FY);
  // 483: held there while the orbs spiral (four times 41 ticks), then the weapon.
  const int hoverY = hero.FY;
  int held = 0;
  while (s->FCounter == TStageClear::kOrbs && held < 400) {
    p.Pass(), ++held;
    if (s->FCounter == TStageClear::kOrbs) {
      EXPECT_EQ(hero.FY, hoverY);
    }
  }
  EXPECT_EQ(held, 164);
  EXPECT_EQ(hero.FHover, 0);
  EXPECT_EQ(hero.FWeapon, 1) << "the ice cracker of boss 1";
  // 484: he falls, stands and teleports out.
  int falling = 0;
  while (s->FCounter == TStageClear::kTeleport && falling < 200) p.Pass(), ++falling;
  EXPECT_GT(falling, 5);
  EXPECT_EQ(hero.FState, hsTeleportOut);
  EXPECT_EQ(g.FSE->FChannelKeys[1], "teleportout");
  // The teleport leads to the weapon-get scene: this stage's boss gives a weapon.
  for (int i = 0; i < 300 && g.FScene == 2; ++i) p.Pass();
  EXPECT_EQ(g.FScene, 5);
  EXPECT_EQ(g.FFromGameOver, 0);
}

TEST(StageClear, UnderALowCeilingTheHeroHoversWhereHeLanded) {
  BossPlay p("glacio", 0);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  TStageClear* s = Defeat(p, 1);
  RunTo(p, s, TStageClear::kHoverWait);
  // The ledge over the middle cuts the jump; he falls back to the floor before his speed is
  // 18.
  int waited = 0;
  while (s->FCounter == TStageClear::kHoverWait && waited < 200) {
    EXPECT_NE(hero.FSpeedY, TStageClear::kHoverSpeed);
    p.Pass(), ++waited;
  }
  EXPECT_LT(waited, 60);
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_EQ(hero.FY, 161);
  EXPECT_NE(p.Find<TEnergy>(*g.FEffects), nullptr);
  for (int i = 0; i < 400 && hero.FState != hsTeleportOut; ++i) p.Pass();
  EXPECT_EQ(hero.FState, hsTeleportOut);
  EXPECT_EQ(hero.FWeapon, 1);
}

TEST(StageClear, ABossDefeatedBeforeOnlyWalksTheHeroOutAndTheStageLeadsToTheContinueScreen) {
  BossPlay p("glacio", 0);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  g.FBossSet.set(1);
  p.AddBoss(160, 176, 1);
  TStageClear* s = p.Find<TStageClear>(*g.FEnemyAttacks);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(hero.FControl, 0);
  hero.FWeapon = 2;
  int walking = 0;
  bool jumped = false;
  while (hero.FState != hsTeleportOut && walking < 400) {
    p.Pass(), ++walking;
    jumped = jumped || hero.FState == hsAir;
  }
  EXPECT_EQ(hero.FState, hsTeleportOut);
  EXPECT_FALSE(jumped);
  EXPECT_LE(std::abs(hero.FX - 112), 4);
  EXPECT_EQ(p.CountOf<TEnergy>(*g.FEffects), 0);
  EXPECT_EQ(hero.FWeapon, 2) << "no weapon is handed over";
  for (int i = 0; i < 300 && g.FScene == 2; ++i) p.Pass();
  EXPECT_EQ(g.FScene, 4);
}

TEST(StageClear, TheWeatherBossFirstDefeatDoesNotWalkTheHero) {
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "defeated before" : "first defeat");
    BossPlay p("nimbo", 0);
    TGame& g = p.g();
    TVoltaro& hero = p.hero();
    TStageClear* s = nullptr;
    if (before) {
      g.FBossSet.set(3);
      p.AddBoss(160, 176, 3);
      s = p.Find<TStageClear>(*g.FEnemyAttacks);
    } else {
      s = Defeat(p, 3);
      RunTo(p, s, 480);
    }
    ASSERT_NE(s, nullptr);
    p.Pass();  // 480
    EXPECT_EQ(s->FTargetX, before ? 112 : 40);
    p.Pass(3);
    EXPECT_EQ(hero.FState, before ? hsWalk : hsAir);
  }
}

TEST(StageClear, TheSequenceStartsOverWhileTheHeroIsDeadAndTheRestartEndsIt) {
  BossPlay p("glacio", 0);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  TStageClear* s = Defeat(p, 1);
  p.Pass(100);
  hero.FScriptInvincible = 0;
  hero.TakeDamage(1000, hkKnockBack, kWithKnockBack);
  for (int i = 0; i < 200; ++i) {
    p.Pass();
    ASSERT_EQ(s->FCounter, 1);
  }
  const TRef<TStageClear> ref(s);
  for (int i = 0; i < 400 && g.FRestart == 0; ++i) p.Pass();
  p.Pass();
  EXPECT_FALSE(ref) << "the restart clears the enemy attacks";
  EXPECT_FALSE(BossSetHas(g.FBossSet, 1));
}

TEST(StageClear, AHeroInTheAirAtTheWalkIsWalkedOnlyAfterLanding) {
  BossPlay p("glacio", 0);
  TVoltaro& hero = p.hero();
  TStageClear* s = Defeat(p, 1);
  RunTo(p, s, 479);
  hero.SetState(hsAir, 0);
  hero.FSpeedY = 0;
  hero.SetY(100);
  int waited = 0;
  while (hero.FState == hsAir && waited < 100) {
    p.Pass(), ++waited;
    if (hero.FState == hsAir) {
      EXPECT_EQ(s->FCounter, 480);
    }
  }
  EXPECT_GT(waited, 10);
  EXPECT_EQ(hero.FAutoWalk, 0);
  p.Pass();
  EXPECT_EQ(s->FCounter, 481);
  EXPECT_EQ(hero.FAutoWalk, 1);
}

// ---- The rematch room ----

// "morbek4" with a capsule room: section 1's view covers rows 56-69 (the capsules stand in
// rows 58-66), with a floor in row 68 under them.
const std::string& RematchContent() {
  static test::FixtureContent* content = [] {
    auto* c = new test::FixtureContent();
    writers::StageMap map(256 * 16, 70 * 16);
    for (int col = 0; col < 256; ++col) map.SetTile(col, 12, 1, 15);
    for (int col = 0; col < 16; ++col) map.SetTile(col, 68, 1, 15);
    c->Stage("morbek4", map);
    c->SetCamera("morbek4", 1, "2,66,0,4,1,5");
    return c;
  }();
  return content->path();
}

struct Rematch : BossPlay {
  Rematch() : BossPlay("morbek4", 0, "", RematchContent()) {}
  // The defeat of boss `boss`; the capsule left to blink out by itself.
  TStageClear* Win(int boss) {
    TStageClear* s = Defeat(*this, boss);
    EXPECT_EQ(s->FRematch, 1);
    return s;
  }
};

TEST(StageClear, RematchWaitsForTheCapsuleThenTeleportsBackToTheBossCapsule) {
  Rematch p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  TStageClear* s = p.Win(0);
  ASSERT_NE(p.Find<THPBig>(*g.FEnemyAttacks), nullptr);
  // The counter stands while the capsule is there.
  int capsule = 0;
  while (g.FEnemyAttacks->Count() > 1 && capsule < 400) {
    p.Pass(), ++capsule;
    if (g.FEnemyAttacks->Count() > 1) {
      EXPECT_EQ(s->FCounter, 0);
    }
  }
  EXPECT_GT(capsule, 200);
  // 15 ticks alone, then the teleport pose.
  p.Pass(14);
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_FALSE(BossSetHas(g.FRematchSet, 0));
  p.Pass();
  EXPECT_EQ(hero.FState, hsTeleportLeave);
  EXPECT_EQ(s->FTeleported, 1);
  EXPECT_TRUE(BossSetHas(g.FRematchSet, 0));
  // He rises out of the room; then the picture fades out a step a tick.
  int rising = 0;
  while (g.FFadeLevel == 16 && rising < 200) p.Pass(), ++rising;
  EXPECT_LT(hero.FY, g.FCamera->Top - 32);
  int fading = 1;
  while (g.FFadeLevel > 0 && fading < 40) p.Pass(), ++fading;
  EXPECT_EQ(fading, 16);
  // At 0: the capsule room, the hero beaming in at boss 0's capsule (6, 66).
  EXPECT_EQ(g.FSceneNo, 1);
  EXPECT_EQ(hero.FState, hsTeleportIn);
  EXPECT_EQ(hero.FX, 96);
  EXPECT_EQ(hero.FLandY, 66 * 16 + 1);
  EXPECT_EQ(hero.FY, 66 * 16 - 63 + 8) << "and the teleport-in's first step down";
  EXPECT_EQ(hero.FDir, 0);
  EXPECT_EQ(hero.FFistReady, 1);
  EXPECT_EQ(s->FCounter, 0);
  EXPECT_TRUE(g.FEnemyAttacks->Contains(s)) << "the section change keeps it";
  // The picture fades in by itself; at 16 the stage tune and the object goes.
  const TRef<TStageClear> ref(s);
  const size_t log = p.LogSize();
  p.Pass(15);
  EXPECT_EQ(g.FFadeLevel, 15);
  EXPECT_TRUE(ref);
  p.Pass();
  EXPECT_EQ(g.FFadeLevel, 16);
  EXPECT_FALSE(ref);
  EXPECT_GE(p.EventAt("bgm start\tmorbek4", log), 0);
}

TEST(StageClear, AfterTheEighthRematchTheHeroGoesOnToSectionTen) {
  Rematch p;
  TGame& g = p.g();
  for (int b : {0, 1, 2, 3, 5, 6, 8}) g.FRematchSet.set(static_cast<size_t>(b));
  TStageClear* s = p.Win(7);
  for (int i = 0; i < 600 && g.FSceneNo == 0; ++i) p.Pass();
  EXPECT_EQ(g.FSceneNo, 10);
  EXPECT_EQ(g.FCheckpoint, 10);
  EXPECT_TRUE(g.AllRematchesWon());
  EXPECT_EQ(p.hero().FState, hsTeleportIn);
  EXPECT_TRUE(g.FEnemyAttacks->Contains(s));
}

}  // namespace
}  // namespace vqx
