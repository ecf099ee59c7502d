// The jungle's trees, beehive, bees and the support bird's cage in the placeholder "rendo"
// stage, driven through the stage tick. Section 4 (X 1024-1279): tree 1's trunk in columns
// 68-69 (rows 6-11, back chip 47 behind column 68), its crown in rows 4-5 (columns 66-71) and
// its branch in row 7 (columns 70-72) with the hive under it at (1136, 112); tree 2's trunk in
// columns 76-77 (rows 7-11) under a crown in rows 5-6; the regions (66, 4) 7 x 8 and (75, 5)
// 4 x 7 tiles. Section 5 (X 1280-1535): the cage's pivot at (1376, 112).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "enemies/rendo/rendo_trees.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "stage/weapons/shield_wheel.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::TStillShot;

struct Jungle : test::StagePlay {
  explicit Jungle(int section = 4) {
    EnterPlaying("rendo", section);
    hero().FScriptInvincible = 1;
  }
  template <class T>
  std::vector<T*> All(TTwinList& list) {
    std::vector<T*> v;
    for (T* o : list.OfType<T>()) v.push_back(o);
    return v;
  }
  template <class T>
  T* First(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  // A flame wheel rolling right along the floor from x.
  TCindrelWheel* Wheel(int x) {
    auto* w = new TCindrelWheel(&g(), &hero());
    w->SetX(x);
    w->SetY(192 - 28);
    hero().FDir = 0;
    w->Launch();
    g().AddHeroAttack(w);
    return w;
  }
  uint16_t Front(int col, int row) { return g().FrontChip(col, row); }
  bool Logged(const std::string& what, size_t from) const {
    for (size_t i = from; i < rig.host->log.lines.size(); ++i)
      if (rig.host->log.lines[i].find(what) != std::string::npos) return true;
    return false;
  }
};

TEST(Tree, TheFlameWheelIgnitesEachRegionOnceAndRollsOnAndNoOtherShotBurns) {
  Jungle p;
  TGame& g = p.g();
  std::vector<TTree*> trees = p.All<TTree>(*g.FEnemies);
  ASSERT_EQ(trees.size(), 2u);
  // A buster shot in the trunk does nothing.
  g.AddHeroAttack(new TStillShot(&g, 1090, 168, wkBuster));
  p.Pass();
  EXPECT_TRUE(p.All<TTreeFire>(*g.FEffects).empty());
  EXPECT_EQ(trees[0]->FActive, 1);
  g.FHeroAttacks->Clear();
  // The wheel: tree 1 catches where the wheel's centre first meets a burnable chip (the
  // trunk's tile (68, 10)), tree 2 likewise at (76, 10); the hero stands further on, so
  // that the wheel stays in view, with the view over both trees.
  p.Stand(1150);
  p.cam().SetX(1024);
  p.Pass();
  TCindrelWheel* w = p.Wheel(1030);
  const TRef<TCindrelWheel> wheel(w);
  std::vector<int> litAt;
  for (int i = 1; i <= 70 && wheel; ++i) {
    const int before = trees[0]->FActive + trees[1]->FActive;
    p.Pass();
    if (trees[0]->FActive + trees[1]->FActive < before) {
      ASSERT_TRUE(wheel) << "the wheel rolls on in view";
      litAt.push_back(w->FX);
      const int col = (w->FX + 16) / 16;
      bool burning = false;
      for (TTreeFire* f : p.All<TTreeFire>(*g.FEffects)) burning = burning || (f->FX == col * 16 - 8 && f->FY == 10 * 16 - 8);
      EXPECT_TRUE(burning) << col;
    }
  }
  ASSERT_EQ(litAt.size(), 2u);
  EXPECT_EQ((litAt[0] + 16) / 16, 68);
  EXPECT_EQ((litAt[1] + 16) / 16, 76);
  EXPECT_EQ(trees[0]->FActive, 0);
  EXPECT_EQ(trees[1]->FActive, 0);
}

TEST(TreeFire, ItEatsItsTileRevealsALadderOnChip47AndSpreadsARingEvery12Ticks) {
  Jungle p;
  TGame& g = p.g();
  g.FEnemies->Clear();
  EXPECT_EQ(p.Front(68, 10), 323);
  g.AddEffect(new TTreeFire(&g, 68 * 16 - 8, 10 * 16 - 8, 0));
  EXPECT_EQ(p.Front(68, 10), kNoFrontChip);
  EXPECT_EQ(g.TileAttr(68 * 16, 10 * 16), 3) << "back chip 47: a ladder";
  // A chip of mod 16 at 9 or more beside it does not catch.
  g.SetFrontChip(67, 10, 9 + 16 * 3);
  // (pass, tile) of every new fire over the first 20 passes: above, right, below on passes
  // 17 to 19, the first fire's second loop at entry 1, ticks 0 to 2 (its left is the chip
  // that does not burn).
  std::vector<std::pair<int, TPoint>> fires;
  size_t known = 1;
  for (int pass = 1; pass <= 20; ++pass) {
    p.Pass();
    std::vector<TTreeFire*> all = p.All<TTreeFire>(*g.FEffects);
    for (size_t i = known; i < all.size(); ++i) fires.push_back({pass, {(all[i]->FX + 16) / 16, (all[i]->FY + 16) / 16}});
    known = all.size();
  }
  EXPECT_EQ(fires, (std::vector<std::pair<int, TPoint>>{{17, {68, 9}}, {18, {69, 10}}, {19, {68, 11}}}));
  EXPECT_EQ(p.Front(67, 10), 9 + 16 * 3);
  EXPECT_EQ(g.TileAttr(69 * 16, 10 * 16), 0) << "no chip 47 behind the right column";
}

TEST(TreeFire, AWholeTreeBurnsOutLeavesCharredTrunksAndTheHiveFallsWithItsBees) {
  Jungle p;
  TGame& g = p.g();
  p.Stand(1040);
  p.Pass();
  THive* hive = p.First<THive>(*g.FEnemies);
  ASSERT_NE(hive, nullptr);
  ASSERT_EQ(hive->FActive, 1);
  // A bee out already, so that it falls with the hive.
  auto* bee = new TBee(&g, 1100, 60, 1, &p.hero(), hive);
  g.AddEnemyAttack(bee);
  const TRef<TBee> b(bee);
  g.AddEffect(new TTreeFire(&g, 68 * 16 - 8, 10 * 16 - 8, 0));
  bool fell = false;
  for (int i = 0; i < 400 && !p.All<TTreeFire>(*g.FEffects).empty(); ++i) {
    p.Pass();
    if (hive->FAnimIndex == THive::eFall && !fell) {
      fell = true;
      EXPECT_EQ(hive->FGone, 1);
      EXPECT_EQ(hive->FDamageBox, TRect{});
      ASSERT_TRUE(b);
    }
  }
  EXPECT_TRUE(fell);
  EXPECT_TRUE(p.All<TTreeFire>(*g.FEffects).empty());
  for (int row = 4; row <= 5; ++row)
    for (int col = 66; col <= 71; ++col) EXPECT_EQ(p.Front(col, row), kNoFrontChip) << col << "," << row;
  for (int col = 70; col <= 72; ++col) EXPECT_EQ(p.Front(col, 7), kNoFrontChip);
  // The trunk: charred, 26 chips lower, where nothing lies seven rows below.
  static constexpr uint16_t kLeft[3] = {307, 323, 339}, kRight[3] = {308, 324, 340};
  for (int row = 6; row < 12; ++row) {
    EXPECT_EQ(p.Front(68, row), kLeft[(row - 6) % 3] - 26) << row;
    EXPECT_EQ(p.Front(69, row), kRight[(row - 6) % 3] - 26) << row;
  }
  // Tree 2 stands apart: untouched.
  EXPECT_EQ(p.Front(76, 10), 307);
  // The bee died with the hive: it hangs 20 ticks, then drops.
  if (b) {
    EXPECT_EQ(bee->FAnimIndex, TBee::eDead);
  }
  // The hive waited 30 ticks, fell, bounced once and left through the floor, for good.
  for (int i = 0; i < 200 && hive->FActive == 1; ++i) p.Pass();
  EXPECT_EQ(hive->FSpeedX, 1) << "bounced";
  p.Stand(1040);
  p.cam().SetX(1024);
  p.Pass(10);
  EXPECT_EQ(hive->FActive, 0);
}

TEST(TreeFire, FiresOutliveASectionChange) {
  Jungle p;
  TGame& g = p.g();
  g.AddEffect(new TTreeFire(&g, 68 * 16 - 8, 10 * 16 - 8, 0));
  g.AddEffect(new TKemuri(&g, 1100, 100, 0));
  g.FWarpScene = 5;
  p.Pass();
  ASSERT_EQ(g.FSceneNo, 5);
  EXPECT_EQ(p.All<TTreeFire>(*g.FEffects).size(), 1u);
  EXPECT_TRUE(p.All<TKemuri>(*g.FEffects).empty());
}

TEST(Hive, AShotShakesItTwiceThenFourBeesComeOutUnlessTheScreenIsFull) {
  for (const bool full : {false, true}) {
    Jungle p;
    TGame& g = p.g();
    p.Stand(1040);
    p.Pass();
    THive* hive = p.First<THive>(*g.FEnemies);
    ASSERT_EQ(hive->FActive, 1);
    g.FEnemyAttacks->Clear();
    if (full)
      for (int i = 0; i < 10; ++i) g.AddEnemyAttack(new TTransparentRect(&g, 0, 0, &p.hero()));
    const size_t log = p.rig.host->log.lines.size();
    g.AddHeroAttack(new TStillShot(&g, hive->FX + 20, hive->FY + 10, wkBuster));
    p.Pass();
    g.FHeroAttacks->Clear();
    EXPECT_TRUE(p.Logged("se play\t7\tbyon", log));
    EXPECT_EQ(hive->FAnimIndex, THive::eShake);
    int bees = 0, at = 0;
    for (int t = 2; t <= 120 && bees == 0; ++t) {
      p.Pass();
      bees = static_cast<int>(p.All<TBee>(*g.FEnemyAttacks).size());
      if (bees > 0) at = t;
    }
    if (full) {
      EXPECT_EQ(bees, 0);
      EXPECT_NE(hive->FAnimIndex, THive::eHang) << "it goes on shaking";
      continue;
    }
    ASSERT_EQ(bees, 4);
    EXPECT_EQ(at, 2 * 32 + 12 + 1) << "two loops of eight 4-tick frames, then entry 4";
    EXPECT_EQ(hive->FAnimIndex, THive::eHang);
    // Two leave its left side facing left (at the hero: they chase him), two its right
    // facing right (away from him: their figure starts at once).
    std::vector<TBee*> v = p.All<TBee>(*g.FEnemyAttacks);
    EXPECT_EQ(v[0]->FDir, 1);
    EXPECT_EQ(v[1]->FDir, 1);
    EXPECT_EQ(v[2]->FDir, 0);
    EXPECT_EQ(v[3]->FDir, 0);
    EXPECT_LE(v[0]->FCounter, 1);
    EXPECT_EQ(v[2]->FCounter, 100);
  }
}

TEST(Hive, HangingItSendsABeeEvery61TicksWhileTheScreenIsQuiet) {
  Jungle p;
  TGame& g = p.g();
  p.Stand(1040);
  p.Pass();
  THive* hive = p.First<THive>(*g.FEnemies);
  g.FEnemyAttacks->Clear();
  hive->FCounter = 0;
  std::vector<int> at;
  for (int t = 1; t <= 130; ++t) {
    p.Pass();
    if (!p.All<TBee>(*g.FEnemyAttacks).empty()) {
      at.push_back(t);
      TBee* bee = p.All<TBee>(*g.FEnemyAttacks)[0];
      // The hero is left of it: the bee leaves its left side facing left.
      EXPECT_EQ(bee->FDir, 1);
      g.FEnemyAttacks->Clear();
    }
  }
  EXPECT_EQ(at, (std::vector<int>{61, 122}));
}

TEST(Hive, AHiveWhoseBranchBurntOutOfViewDoesNotComeBack) {
  Jungle p;
  TGame& g = p.g();
  THive* hive = p.First<THive>(*g.FEnemies);
  // Out of view, the branch burns.
  p.Stand(1040);
  p.Pass();
  hive->FActive = 0;
  hive->FSpawnState = 1;
  g.SetFrontChip(72, 7, kNoFrontChip);
  p.Pass(5);
  EXPECT_EQ(hive->FActive, 0);
  EXPECT_EQ(hive->FGone, 1);
  p.Pass(100);
  EXPECT_EQ(hive->FActive, 0);
}

TEST(Bee, ItChasesTheHeroFacingHimAndFliesItsFigureAtOnceFacingAway) {
  Jungle p;
  TGame& g = p.g();
  p.Stand(1150);
  p.cam().SetX(1024);  // the view at the section's right end: 1024-1280
  p.Pass();
  g.FEnemies->Clear();
  g.FEnemyAttacks->Clear();
  // Facing away (right, the hero on its left): counter 100, the figure from -pi/2 about
  // (X + 31, Y + 20), sweeping right until pi, then back.
  auto* away = new TBee(&g, 1160, 60, 0, &p.hero(), nullptr);
  EXPECT_EQ(away->FCounter, 100);
  EXPECT_EQ(away->FArcX, 1160 + 31);
  EXPECT_EQ(away->FArcY, 60 + 20);
  g.AddEnemyAttack(away);
  const TRef<TBee> a(away);
  int turnedAt = 0;
  int minX = away->FX, maxX = away->FX;
  for (int t = 1; t <= 120 && a; ++t) {
    p.Pass();
    if (!a) {
      ADD_FAILURE() << "gone at " << t;
      break;
    }
    minX = std::min(minX, away->FX);
    maxX = std::max(maxX, away->FX);
    if (turnedAt == 0 && away->FDir == 1) turnedAt = t;
  }
  ASSERT_TRUE(a);
  // From -pi/2 to pi by 0.0942477796 a tick (a hair under 3 pi / 100): 51 steps.
  EXPECT_EQ(turnedAt, 51);
  EXPECT_EQ(maxX, 1160 + 31 + Trunc(20 * std::numbers::pi));
  EXPECT_EQ(minX, 1160 + 31 + Trunc(-20 * std::numbers::pi)) << "back across, 2 x 20 pi px";
  // Facing him: it waits up to 9 ticks, then 19 ticks straight at him at 2.6 px.
  auto* chaser = new TBee(&g, 1200, 60, 1, &p.hero(), nullptr);
  EXPECT_LE(chaser->FCounter, 0);
  EXPECT_GT(chaser->FCounter, -10);
  // Exactly above the hero's X it flies straight down to him.
  chaser->FCounter = 0;
  chaser->SetX(p.hero().FX);
  g.AddEnemyAttack(chaser);
  p.Pass();
  EXPECT_EQ(chaser->FX, p.hero().FX);
  EXPECT_NEAR(chaser->FExactY, 60 + 2.6, 1e-9);
}

TEST(Bee, OneShotDownBurstsIntoASpark) {
  Jungle p;
  TGame& g = p.g();
  auto* bee = new TBee(&g, 1190, 40, 0, &p.hero(), nullptr);
  g.AddEnemyAttack(bee);
  const TRef<TBee> b(bee);
  g.AddHeroAttack(new TStillShot(&g, 1190 + 12, 40 + 10, wkChargeShot));
  p.Pass();
  EXPECT_FALSE(b);
  EXPECT_FALSE(p.All<TSinglePyoon>(*g.FEffects).empty());
}

TEST(Jail, ShotsPushTheCageBy20UpTo60AndItSwingsBackToRest) {
  Jungle p(5);
  TGame& g = p.g();
  TJail* jail = p.First<TJail>(*g.FEnemies);
  ASSERT_NE(jail, nullptr);
  EXPECT_EQ(jail->FX, 1376);
  EXPECT_EQ(jail->FY, 112 + 32);
  // Shots flying left push it by +20 each, at most 60.
  std::vector<int> speeds;
  for (int i = 0; i < 4; ++i) {
    auto* s = new TStillShot(&g, jail->FX + 30, jail->FY + 20, wkBuster);
    s->FDir = 1;
    g.AddHeroAttack(s);
    jail->FSpeedX = i == 0 ? 0 : jail->FSpeedX;
    jail->FAngle = std::numbers::pi / 2;
    p.Pass();
    speeds.push_back(jail->FSpeedX);
    EXPECT_EQ(s->Reflected, 1) << "the cage turns every shot away";
    g.FHeroAttacks->Clear();
  }
  EXPECT_EQ(speeds[0], 20);
  EXPECT_EQ(speeds[3], 60);
  // It swings and comes to rest hanging straight down.
  double far = 0;
  for (int i = 0; i < 3000 && (jail->FSpeedX != 0 || jail->FAngle != std::numbers::pi / 2 || i < 10); ++i) {
    p.Pass();
    far = std::max(far, std::fabs(jail->FAngle - std::numbers::pi / 2));
  }
  EXPECT_GT(far, 0.3);
  EXPECT_EQ(jail->FSpeedX, 0);
  EXPECT_DOUBLE_EQ(jail->FAngle, std::numbers::pi / 2);
  EXPECT_EQ(jail->FX, 1376);
}

TEST(Jail, AChargedShotCutsTheChainTheCageFallsAwayAndTheBirdFliesOffToTheHero) {
  Jungle p(5);
  TGame& g = p.g();
  TJail* jail = p.First<TJail>(*g.FEnemies);
  ASSERT_NE(jail, nullptr);
  g.AddHeroAttack(new TStillShot(&g, jail->FX + 30, jail->FY + 20, wkChargeShot));
  p.Pass();
  g.FHeroAttacks->Clear();
  EXPECT_EQ(jail->FCut, 1);
  EXPECT_EQ(jail->FGuardBox, TRect{});
  // The cage falls onto the floor, bounces and falls on out of the map.
  int bounced = 0, gone = 0;
  for (int t = 1; t <= 400 && gone == 0; ++t) {
    p.Pass();
    if (bounced == 0 && jail->FSpeedX == 1) bounced = t;
    if (jail->FCageShown == 0) gone = t;
  }
  EXPECT_GT(bounced, 0);
  ASSERT_GT(gone, bounced);
  EXPECT_FALSE(g.FItemSet.test(kBirdItemBit));
  // The bird: 32 ticks to the left, 56 to the right, then up and away; the bird is his once
  // it is above the top of the view's limits.
  const double bx = jail->FBirdX, by = jail->FBirdY;
  p.Pass(32);
  EXPECT_EQ(jail->FSpeedY, 1);
  EXPECT_LT(jail->FBirdX, bx);
  EXPECT_DOUBLE_EQ(jail->FBirdY, by - 16);
  p.Pass(56);
  EXPECT_EQ(jail->FSpeedY, 2);
  int owned = 0;
  for (int t = 1; t <= 400 && owned == 0; ++t) {
    p.Pass();
    if (g.FItemSet.test(kBirdItemBit)) owned = t;
  }
  ASSERT_GT(owned, 0);
  EXPECT_LT(jail->FBirdY + 32, p.cam().Top);
  EXPECT_EQ(jail->FActive, 0);
  // Made again while the bird is his, the cage stays away.
  g.SpawnObject("jail,86,7");
  std::vector<TJail*> all = p.All<TJail>(*g.FEnemies);
  EXPECT_EQ(all.back()->FActive, 0);
}

}  // namespace
}  // namespace vqx
