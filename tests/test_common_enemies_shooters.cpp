// The cannon, the propeller robot and its bombs, the floating mine and the wave flyer, placed
// by their spawn lines and driven through the stage tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/common_flyers.h"
#include "enemies/common_turrets.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/item.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::CommonPlay;
using test::TStillShot;

// A bullet seen for the first time on a pass.
struct Shot {
  int pass, angle, x, y;
};

// Runs `passes` ticks and answers every TGeneralEA that appeared, in order.
std::vector<Shot> WatchShots(CommonPlay& p, int passes) {
  // Shots are remembered by TRef and not by bare pointer. A reference empties when its object is
  // gone, so a later shot that happens to get the same address still counts as new.
  std::vector<TRef<TGeneralEA>> seen;
  std::vector<Shot> shots;
  for (int i = 1; i <= passes; ++i) {
    p.Pass();
    for (TGeneralEA* s : p.g().FEnemyAttacks->OfType<TGeneralEA>()) {
      bool old = false;
      for (const auto& r : seen) old = old || r.Get() == s;
      if (old) continue;
      seen.emplace_back(s);
      // The position is read after the pass in which the shot appeared, so it already includes
      // that pass's movement.
      shots.push_back({i, s->FAngle, s->FX, s->FY});
    }
  }
  return shots;
}

// ---- The cannon ----

TEST(DCanon, DiagonalAndLevelVolleysOnTicks20And80OfEntry6) {
  CommonPlay p;
  auto* c = p.Spawn<TDCanon>("dcanon,8,10");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->FDir, 0);
  const std::vector<Shot> shots = WatchShots(p, 420);
  // The loop below reads five entries, so a shorter list has to end the test here.
  ASSERT_GE(shots.size(), 5u);
  // Activated on pass 1; entries 0-5 take 60 ticks, then tick 20 of entry 6.
  EXPECT_EQ(shots[0].pass, 1 + 60 + 20);
  // The gaps put the five shots on passes 81, 141, 241, 301 and 401, all inside the 420 watched.
  // Diagonal and level volleys alternate, and the fifth shot repeats the angle of the first.
  const int angles[] = {225, 315, 180, 0, 225};
  const int gaps[] = {60, 100, 60, 100};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(shots[i].angle, angles[i]) << i;
    // The shot has moved once (1.5 px) since it left the muzzle.
    const int muzzle = angles[i] == 180 || angles[i] == 225 ? 128 + 3 : 128 + 22;
    EXPECT_NEAR(shots[i].x, muzzle, 2) << i;
    EXPECT_NEAR(shots[i].y, 160 + 9, 2) << i;
    if (i < 4) {
      EXPECT_EQ(shots[i + 1].pass - shots[i].pass, gaps[i]) << i;
    }
  }
  EXPECT_EQ(p.g().FSE->FChannelKeys[7], "generalea");
}

TEST(DCanon, ThreeBusterHitsDestroyItAndAnUnlistedKindIsReflected) {
  CommonPlay p;
  auto* c = p.Spawn<TDCanon>("dcanon,8,10");
  p.Pass();
  ASSERT_EQ(c->FActive, 1);
  // Kind 18 does no damage here: the shot's own counter shows the reflection, and the HP stays at
  // 30.
  auto* reflected = new TStillShot(&p.g(), 140, 170, 18);
  p.g().FHeroAttacks->Add(reflected);
  p.Pass();
  EXPECT_EQ(reflected->Reflected, 1);
  EXPECT_EQ(c->FHP, 30);
  p.g().FHeroAttacks->Remove(reflected);
  for (int hit = 1; hit <= 3; ++hit) {
    p.g().FHeroAttacks->Add(new TStillShot(&p.g(), 140, 170, 0));
    p.Pass();
    EXPECT_EQ(c->FHP, 30 - 10 * hit);
    // Used up, except by the kill: a buster shot pierces on through what it destroyed.
    EXPECT_EQ(p.g().FHeroAttacks->Count(), hit < 3 ? 0 : 1) << hit;
  }
  EXPECT_EQ(c->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

// ---- The propeller robot ----

TEST(TPropellern, HoversFiresThreeSteepShotsAndHoldsStillWhileFiring) {
  CommonPlay p;
  auto* t = p.Spawn<TTPropellern>("tpropellern,8,3,cdLeft");
  std::vector<int> ys;
  std::vector<TRef<TGeneralEA>> seen;
  std::vector<int> shotPasses;
  for (int i = 1; i <= 420; ++i) {
    p.Pass();
    // The height after pass i is stored at index i - 1, which is why the lookups below subtract
    // one.
    ys.push_back(t->FY);
    for (TGeneralEA* s : p.g().FEnemyAttacks->OfType<TGeneralEA>()) {
      bool old = false;
      for (const auto& r : seen) old = old || r.Get() == s;
      if (old) continue;
      seen.emplace_back(s);
      shotPasses.push_back(i);
      // The hero is more than 64 px below, to the left: the steep left shot.
      EXPECT_EQ(s->FAngle, 250);
    }
  }
  ASSERT_GE(shotPasses.size(), 4u);
  EXPECT_EQ(shotPasses[1] - shotPasses[0], 30);
  EXPECT_EQ(shotPasses[2] - shotPasses[1], 30);
  // From the first shot (count 120) to count 210 it holds its height.
  const size_t first = static_cast<size_t>(shotPasses[0]);
  // Ninety heights are compared with the one on the pass of the first shot, which covers all three
  // shots at 30 ticks apart.
  for (size_t i = first; i < first + 90; ++i) EXPECT_EQ(ys[i - 1], ys[first - 1]) << i;
  // It hovers around 24 px below its spawn point, never sideways.
  int lo = 1000, hi = -1000;
  for (int y : ys) lo = std::min(lo, y), hi = std::max(hi, y);
  // The spawn line's row 3 is Y 48. The robot never rises above that and at some point sinks past
  // 72, the middle of its hover.
  EXPECT_GE(lo, 48);
  EXPECT_GT(hi, 48 + 24);
  EXPECT_EQ(t->FX, 128);
}

TEST(TPropellern, BombsAHeroBelowTwiceAndTheBombBurstsOnHimOrOnTheFloor) {
  CommonPlay p;
  p.Stand(124);
  auto* t = p.Spawn<TTPropellern>("tpropellern,8,3,cdLeft");
  int started = 0;
  // The drop can only begin on a tick divisible by 32, so 64 passes give it two chances.
  for (int i = 1; i <= 64 && !started; ++i) {
    p.Pass();
    if (t->FBombTimer == 120) started = i;
  }
  ASSERT_NE(started, 0);
  EXPECT_EQ(p.g().FTick % 32, 0u);
  EXPECT_EQ(t->FAnimIndex, 3);
  const int hp = p.hero().FHP;
  std::vector<int> bombAt;
  int bursts = 0;
  for (int i = 1; i <= 120; ++i) {
    const int before = p.CountOf<TTPBomb>(*p.g().FEnemyAttacks);
    const int pyoons = p.CountOf<TSinglePyoon>(*p.g().FEffects);
    p.Pass();
    // A bomb is noticed by the rise of the count over one pass, and a burst in the same way
    // through its effect.
    if (p.CountOf<TTPBomb>(*p.g().FEnemyAttacks) > before) bombAt.push_back(i);
    if (p.CountOf<TSinglePyoon>(*p.g().FEffects) > pyoons) ++bursts;
    // Putting the hero back after each pass undoes any movement from the hit and keeps him under
    // the robot for the second bomb.
    p.Stand(124);
  }
  ASSERT_EQ(bombAt.size(), 2u);
  // The drops fall on passes 20 and 70 of the 120 that the timer needs to run out.
  EXPECT_EQ(bombAt[0], 20);
  EXPECT_EQ(bombAt[1], 70);
  EXPECT_EQ(bursts, 2);
  // This is integer arithmetic from left to right: a damage setting of 100 gives a loss of 2, and
  // 75 gives 150 / 100, cut down to 1.
  EXPECT_EQ(p.hero().FHP, hp - 2 * p.g().FEnemyDamage / 100 * 100 / 100) << "the first bomb hit him";
  EXPECT_EQ(p.CountOf<TTPBomb>(*p.g().FEnemyAttacks), 0);
  EXPECT_EQ(t->FBombTimer, 0);
  EXPECT_EQ(t->FAnimIndex, 0);
}

TEST(TPropellern, DestroyedLeavesItsPropeller) {
  CommonPlay p;
  auto* t = p.Spawn<TTPropellern>("tpropellern,8,3,cdLeft");
  p.Pass();
  for (int hit = 0; hit < 3; ++hit) {
    // The shot is placed from the robot's current position each time, because it keeps moving
    // between hits.
    p.g().FHeroAttacks->Add(new TStillShot(&p.g(), t->FX + 12, t->FY + 12, 0));
    p.Pass();
  }
  EXPECT_EQ(t->FActive, 0);
  EXPECT_EQ(p.CountOf<TPropeller>(*p.g().FEffects), 1);
}

// ---- The floating mine ----

TEST(Cfn24, BobsThirtyTwoPixelsBelowItsSpawnPoint) {
  CommonPlay p;
  auto* m = p.Spawn<TCfn24>("cfn24,8,4");
  p.Pass();  // activation
  struct Row {
    int tick, y;
  };
  // The ticks are absolute, counted from the one after activation, and the loop passes only the
  // difference between rows. The mine sinks from 64 to 96 at tick 43, is back at 64 on ticks 86
  // and 87, and then starts down again.
  const Row table[] = {{1, 64}, {4, 67}, {40, 94}, {43, 96}, {44, 95}, {86, 64}, {87, 64}, {88, 65}};
  int tick = 0;
  for (const Row& r : table) {
    p.Pass(r.tick - tick);
    tick = r.tick;
    EXPECT_EQ(m->FY, r.y) << "tick " << r.tick;
  }
}

TEST(Cfn24, RisingIntoTheLiquidSurfaceItRidesIt) {
  CommonPlay p;
  p.g().StartLiquid(80);
  auto* m = p.Spawn<TCfn24>("cfn24,8,4");  // spawn Y 64, above the surface
  p.Pass(2);
  EXPECT_EQ(m->FOnSurface, 1);
  // Y grows downwards, so 64 is above the surface at 80. The mine is set onto the surface and does
  // not go on with its bobbing.
  EXPECT_EQ(m->FY, 80);
  // Moving the surface 20 px in one go shows that the mine takes over its height within a single
  // pass.
  p.g().FLiquidY = 100;
  p.Pass();
  EXPECT_EQ(m->FY, 100);
}

TEST(Cfn24, TouchingTheHeroLeavesAHarmlessBurstShotDownAHarmfulOneAndNoDrop) {
  {
    CommonPlay p;
    p.Stand(120);
    auto* m = p.Spawn<TCfn24>("cfn24,8,9");
    const int hp = p.hero().FHP;
    p.Pass(3);
    EXPECT_LT(p.hero().FHP, hp);
    EXPECT_EQ(m->FActive, 0);
    ASSERT_EQ(p.CountOf<TGeneralBomb>(*p.g().FEnemyAttacks), 1);
    // The touch has already cost the hero HP, and the burst left behind has power 0, so it adds
    // nothing. Shot down, as in the next block, the mine leaves one of power 2.
    for (TGeneralBomb* b : p.g().FEnemyAttacks->OfType<TGeneralBomb>()) EXPECT_EQ(b->FPower, 0);
  }
  {
    CommonPlay p;
    auto* m = p.Spawn<TCfn24>("cfn24,8,4");
    p.Pass();
    p.g().FHeroAttacks->Add(new TStillShot(&p.g(), m->FX + 12, m->FY + 12, 0));
    p.Pass();
    EXPECT_EQ(m->FActive, 0);
    ASSERT_EQ(p.CountOf<TGeneralBomb>(*p.g().FEnemyAttacks), 1);
    for (TGeneralBomb* b : p.g().FEnemyAttacks->OfType<TGeneralBomb>()) EXPECT_EQ(b->FPower, 2);
    EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 0);
    // Items are kept in the enemy attack list, so a drop would show up there.
    EXPECT_EQ(p.CountOf<TItem>(*p.g().FEnemyAttacks), 0);
  }
}

// ---- The wave flyer ----

TEST(Ondulo, FliesLeft256PixelsThenTurnsRightForGoodOnAWave) {
  CommonPlay p;
  auto* o = p.Spawn<TOndulo>("ondulo,15+10,3,cdLeft");  // X 250, Y 48
  p.Pass();
  ASSERT_EQ(o->FActive, 1);
  int lo = 1000, hi = -1000;
  struct Row {
    int tick, x;
  };
  // Positions truncate toward zero: 250 - 0.75 x 341 = -5.75 shows as -5.
  const Row table[] = {{1, 249}, {4, 247}, {341, -5}, {342, -6}, {343, -5}, {400, 37}};
  int tick = 0;
  for (const Row& r : table) {
    // Passing one tick at a time lets the highest and lowest Y be gathered between the rows of the
    // table.
    for (; tick < r.tick; ++tick) {
      p.Pass();
      lo = std::min(lo, o->FY), hi = std::max(hi, o->FY);
    }
    EXPECT_EQ(o->FX, r.x) << "tick " << r.tick;
  }
  EXPECT_EQ(o->FDir, 0);
  // A wave around spawn Y + 32.
  EXPECT_GE(lo, 48);
  EXPECT_GT(hi, 48 + 32);
  EXPECT_LT(hi, 48 + 80);
}

TEST(Ondulo, WithTheLiquidOnItLeapsTwentyTimesThenDies) {
  CommonPlay p;
  p.g().StartLiquid(120);
  auto* o = p.Spawn<TOndulo>("ondulo,8,6");
  p.Pass();
  const int x = o->FX;
  int leaps = 0, passes = 0;
  // The limit keeps a flyer that never dies from hanging the test, and the check of FActive below
  // tells the two endings apart.
  while (o->FActive == 1 && passes < 2000) {
    const int before = o->FCounter;
    p.Pass();
    ++passes;
    // The counter goes up by one with each leap, so a rise over a pass marks one. X must not
    // change during any of them.
    if (o->FCounter > before) ++leaps;
    EXPECT_EQ(o->FX, x);
  }
  EXPECT_EQ(leaps, 20);
  EXPECT_EQ(o->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

}  // namespace
}  // namespace vqx
