// The rendo boss in his room of the placeholder "rendo" stage (section 9: one screen from
// X 3072 to 3328, walls in its first and last columns, floor top at 192), driven through
// the stage tick: the intro across three walls to the full gauge, the jumps and the claw
// that turns buster shots back, the hit score that sends him to the wall, the wall phase
// with its goo and its pounce, the goo drops and puddles, the defeat, and the whole chain
// from the fight to the weapon-get screen through the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <filesystem>
#include <string>
#include <vector>

#include "bosses/rendo/rendoman.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "stage/stage_clear.h"
#include "stage/weapons/shield_wheel.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::TStillShot;
using R = TRendoMan;

constexpr int kLeft = 3072, kRight = 3328, kStandY = 145;

struct BossRoom : test::StagePlay {
  BossRoom() {
    EnterPlaying("rendo", 9);
    g().FEnemies->Clear();
    g().FEnemyAttacks->Clear();
    Stand(kLeft + 40);
  }
  // A boss made now, its intro's counter at 0.
  TRendoMan* Fresh() {
    g().SpawnObject("rendoman,8,8,cdRight");
    for (TRendoMan* b : g().FEnemies->OfType<TRendoMan>()) boss = b;
    return boss;
  }
  // A boss past his intro, standing at x facing dir with his counter at c.
  TRendoMan* Standing(int x, uint8_t dir, int c = 0) {
    Fresh();
    boss->FState = R::rsJump;
    boss->FHP = 280;
    boss->FDir = dir;
    boss->SetX(x);
    boss->SetY(kStandY);
    boss->FAnimIndex = R::eStand;
    boss->FAnimTick = 0;
    boss->FCounter = c;
    boss->UpdateBoxes();
    hero().FControl = 1;
    return boss;
  }
  template <class T>
  std::vector<T*> All(TTwinList& list) {
    std::vector<T*> v;
    for (T* o : list.OfType<T>()) v.push_back(o);
    return v;
  }
  bool Logged(const std::string& what, size_t from) const {
    for (size_t i = from; i < rig.host->log.lines.size(); ++i)
      if (rig.host->log.lines[i].find(what) != std::string::npos) return true;
    return false;
  }
  size_t LogSize() const { return rig.host->log.lines.size(); }
  // Passes until the boss shows entry e (at most n); the passes run.
  int Until(int e, int n = 2000) {
    for (int i = 1; i <= n; ++i) {
      Pass();
      if (boss->FAnimIndex == e) return i;
    }
    return -1;
  }
  // A seed whose next Random(n) is `draw`.
  static void SeedFor(int n, int draw) {
    for (uint32_t seed = 1;; ++seed) {
      RandSeed(seed);
      if (Random(n) == draw) {
        RandSeed(seed);
        return;
      }
    }
  }
  TRendoMan* boss = nullptr;
};

TEST(RendoMan, TheIntroSpinsInAcrossThreeWallsAndFillsTheGaugeTenEveryFourTicks) {
  BossRoom p;
  TRendoMan* b = p.Fresh();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FX, kLeft - 64);
  EXPECT_EQ(b->FY, (224 - 48) / 2);
  EXPECT_EQ(b->FDamageBox, TRect{});
  const size_t log = p.LogSize();
  // Counter 1: the standing hero is moved 6 px down into the air, without control (in the
  // same tick he lands again on the floor under him).
  p.Pass();
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_TRUE(p.Logged("tyakuti", log));
  EXPECT_EQ(p.hero().FY, 161);
  // Nothing moves before counter 60, where the tune starts.
  p.Stand(kLeft + 40);
  p.hero().FControl = 0;
  p.Pass(58);
  EXPECT_EQ(b->FX, kLeft - 64);
  EXPECT_FALSE(p.Logged("bgm start\tboss1", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("bgm start\tboss1", log));
  // Phase 0: along 340 degrees onto the floor.
  ASSERT_GT(p.Until(R::eLand), 0);
  EXPECT_EQ(b->FY, kStandY - 0) << "snapped by (Y + 40) div 16 * 16 - 47";
  EXPECT_GT(b->FX, kLeft);
  EXPECT_EQ(b->FSpeedX, 0);
  // Standing four ticks, then phase 1: up along 50 degrees to the right wall, gripped facing
  // left 55 px left of the wall's column.
  ASSERT_GT(p.Until(R::eGrip), 0);
  EXPECT_EQ(b->FSpeedX, 1);
  EXPECT_EQ(b->FDir, 1);
  EXPECT_EQ(b->FX, kRight - 16 - 64 + 9);
  // Phase 2: rolling up along 135 degrees out of the view, back at the top right.
  ASSERT_GT(p.Until(R::eRoll), 0);
  EXPECT_EQ(b->FDir, 0);
  ASSERT_GT(p.Until(R::eAir), 0);
  EXPECT_EQ(b->FX, kRight - 96);
  EXPECT_EQ(b->FY, 0);
  EXPECT_EQ(b->FDir, 1);
  EXPECT_EQ(b->FBarShown, 0);
  ASSERT_GT(p.Until(R::eLand), 0);
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_EQ(b->FBarShown, 1);
  // Phase 3: the flourish, then the fill: "hprecover" at its first tick, 10 every fourth.
  ASSERT_GT(p.Until(R::eFlourish), 0);
  ASSERT_GT(p.Until(R::eFill), 0);
  const size_t fill = p.LogSize();
  p.Pass();
  EXPECT_TRUE(p.Logged("se play\t7\thprecover\tloop", fill));
  std::vector<int> rises;
  int hp = b->FHP;
  for (int tick = 2; tick <= 112 && b->FState == R::rsIntro; ++tick) {
    p.Pass();
    if (b->FHP != hp) rises.push_back(tick);
    hp = b->FHP;
    if (tick < 112) {
      EXPECT_EQ(b->FState, R::rsIntro);
      EXPECT_EQ(p.hero().FControl, 0);
    }
  }
  ASSERT_EQ(rises.size(), 28u);
  for (size_t i = 0; i < rises.size(); ++i) EXPECT_EQ(rises[i], 4 * static_cast<int>(i + 1));
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(b->FState, R::rsJump);
  EXPECT_EQ(b->FAnimIndex, R::eCrouch);
  EXPECT_EQ(b->FSpeedY, -22);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_NE(b->FDamageBox, TRect{});
}

TEST(RendoMan, AJumpLandsWhereTheHeroStandsAfterAtMostTwoShortHops) {
  // (short hops so far, Random(3), jump speed, short hops after)
  struct Case {
    int hops, draw;
    bool shortHop;
    int hopsAfter;
  };
  for (const Case& c : {Case{0, 1, true, 1}, Case{1, 2, true, 2}, Case{1, 1, false, 0}, Case{2, 2, false, 0}}) {
    BossRoom p;
    p.Stand(kLeft + 180);
    TRendoMan* b = p.Standing(kLeft + 40, 0, 4);
    b->FShortHops = c.hops;
    BossRoom::SeedFor(3, c.draw);
    p.Pass();
    ASSERT_EQ(b->FAnimIndex, R::eCrouch) << c.hops << "," << c.draw;
    EXPECT_EQ(b->FSpeedY, -22);
    EXPECT_EQ(b->FShortHops, c.hopsAfter);
    const double full = std::abs(kLeft + 180 - (kLeft + 40) - 22) / 44.0;
    EXPECT_DOUBLE_EQ(b->FSpeed, c.shortHop ? 24.0 / 44.0 : full);
    // In the air 46 ticks after the four of the crouch (the fall from -22 is back at the
    // floor's height after 45), then on the floor again, near the hero less 22.
    ASSERT_GT(p.Until(R::eAir), 0);
    const int air = p.Until(R::eLand);
    EXPECT_EQ(air, 46);
    EXPECT_EQ(b->FY, kStandY);
    EXPECT_NEAR(b->FExactX, kLeft + 40 + 46 * b->FSpeed, 1e-9);
    if (!c.shortHop) {
      EXPECT_NEAR(b->FX, kLeft + 180 - 22, 6);
    }
  }
}

TEST(RendoMan, CloseAheadHeClawsAndTheClawTurnsOnlyPlainBusterShotsBack) {
  BossRoom p;
  TGame& g = p.g();
  p.Stand(kLeft + 100);
  TRendoMan* b = p.Standing(kLeft + 60, 0, 4);
  p.Pass();
  EXPECT_EQ(b->FAnimIndex, R::eClaw) << "the hero is closer than 48 px ahead";
  EXPECT_EQ(b->FSpeedY, -22) << "the jump waits";
  // The claw leaves at the last tick of entry 51 (20 + 2 ticks), at X + 14, Y + 15.
  p.Pass(20);
  EXPECT_TRUE(p.All<TRendoManClaw>(*g.FEnemyAttacks).empty());
  p.Pass();
  std::vector<TRendoManClaw*> claws = p.All<TRendoManClaw>(*g.FEnemyAttacks);
  ASSERT_EQ(claws.size(), 1u);
  TRendoManClaw* claw = claws[0];
  EXPECT_EQ(claw->FX, kLeft + 60 + 14);
  EXPECT_EQ(claw->FY, kStandY + 15);
  EXPECT_EQ(b->FClaws, 1);
  EXPECT_EQ(claw->FTouchBox, (TRect{4, 2, 52, 28}));
  // A charged shot passes through; a plain one comes back as a TRendoBuster of power 1.
  auto* charged = new TStillShot(&g, claw->FX + 20, claw->FY + 8, wkChargeShot);
  auto* plain = new TStillShot(&g, claw->FX + 30, claw->FY + 8, wkBuster);
  g.AddHeroAttack(charged);
  g.AddHeroAttack(plain);
  const size_t log = p.LogSize();
  p.Pass();
  std::vector<TRendoBuster*> back = p.All<TRendoBuster>(*g.FEnemyAttacks);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->FDir, 1);
  EXPECT_EQ(back[0]->FPower, 1);
  EXPECT_TRUE(p.Logged("se play\t0\tatreflect", log));
  EXPECT_EQ(p.All<TStillShot>(*g.FHeroAttacks).size(), 1u);
  EXPECT_EQ(p.All<TStillShot>(*g.FHeroAttacks)[0]->FWeaponKind, wkChargeShot);
  const int bx = back[0]->FX;
  p.Pass();
  EXPECT_EQ(back[0]->FX, bx - 4);
  // Each frame moves the claw's boxes' left edge 8 px right; it is gone after 10 ticks.
  EXPECT_EQ(claw->FTouchBox.Left, 4 + 8 * claw->FAnimIndex);
  p.Pass(10);
  EXPECT_TRUE(p.All<TRendoManClaw>(*g.FEnemyAttacks).empty());
}

TEST(RendoMan, FourClawsOrTwoHitPointsSendHimToTheWallAndTheIceCountsAHundred) {
  struct Case {
    int claws;
    uint8_t kind;
    bool wall;
  };
  for (const Case& c : {Case{3, 0xff, false}, Case{4, 0xff, true}, Case{0, wkCracker, true}, Case{0, wkBuster, false}}) {
    BossRoom p;
    TGame& g = p.g();
    p.Stand(kLeft + 200);
    TRendoMan* b = p.Standing(kLeft + 40, 0, 4);
    b->FClaws = c.claws;
    b->FAnimIndex = R::eClawEnd;
    b->FCounter = 5;
    if (c.kind != 0xff) {
      // One shot on his damage box: its hit score; a second one while he blinks counts nothing.
      g.AddHeroAttack(new TStillShot(&g, b->FX + 20, b->FY + 30, c.kind));
      b->FCounter = 0;
      p.Pass();
      EXPECT_EQ(b->FHits, c.kind == wkBuster ? 1 : 100);
      g.FHeroAttacks->Clear();
      g.AddHeroAttack(new TStillShot(&g, b->FX + 20, b->FY + 30, c.kind));
      p.Pass();
      EXPECT_EQ(b->FHits, c.kind == wkBuster ? 1 : 100);
      g.FHeroAttacks->Clear();
      b->FCounter = 5;
    }
    p.Pass();
    EXPECT_EQ(b->FState, c.wall ? R::rsWall : R::rsJump) << c.claws << " " << int(c.kind);
    if (c.wall) {
      EXPECT_EQ(b->FAnimIndex, R::eCrouch);
      EXPECT_EQ(b->FClaws, 0);
      EXPECT_EQ(b->FHits, 0);
      EXPECT_EQ(b->FDamageBox, TRect{}) << "on the walls shots are turned away";
      EXPECT_NE(b->FGuardBox, TRect{});
    }
  }
}

TEST(RendoMan, TheWallPhaseLeapsRollsRainsGooComesDownOutOfTheLeavesAndPounces) {
  BossRoom p;
  TGame& g = p.g();
  p.Stand(kLeft + 150);
  TRendoMan* b = p.Standing(kLeft + 100, 0, 0);
  b->EnterWall();
  // Facing right he leaps back along 150 degrees to the left wall.
  ASSERT_GT(p.Until(R::eAir), 0);
  ASSERT_GT(p.Until(R::eGrip), 0);
  EXPECT_EQ(b->FX, kLeft + 7);
  // Gripping, then he turns and rolls along 30 degrees to the right wall.
  ASSERT_GT(p.Until(R::eRoll), 0);
  EXPECT_EQ(b->FDir, 1);
  EXPECT_EQ(b->FX, kLeft + 7 - 23);
  ASSERT_GT(p.Until(R::eClimb), 0);
  // The one-screen room: the roll runs out of the top of the map, which counts as blocked.
  EXPECT_LT(b->FY, 0);
  // Count 60: five goo drops along the top with delays 0 to 200.
  for (int i = 0; i < 60; ++i) p.Pass();
  std::vector<TBetoFall*> goo = p.All<TBetoFall>(*g.FEnemyAttacks);
  ASSERT_EQ(goo.size(), 5u);
  for (size_t i = 0; i < goo.size(); ++i) {
    EXPECT_EQ(goo[i]->FDelay, 50 * static_cast<int>(i));
    EXPECT_GE(goo[i]->FX, kLeft + 16);
    EXPECT_LT(goo[i]->FX, kLeft + 16 + 192);
  }
  // Count 120: to the top of the other side, facing right, then down out of the leaves
  // (front chips in rows 0-1 of column 2) a pixel a tick.
  while (b->FCounter < 121) p.Pass();
  EXPECT_EQ(b->FX, kLeft + 7);
  EXPECT_EQ(b->FY, 0);
  EXPECT_EQ(b->FDir, 0);
  int down = 0;
  while (b->FCounter == 121 && down < 100) p.Pass(), ++down;
  EXPECT_EQ(b->FY, 32);
  EXPECT_EQ(down, 33);
  // Count 182: the pounce (a draw of 20 or more), flat or steep by its heading.
  while (b->FCounter < 181) p.Pass();
  BossRoom::SeedFor(100, 50);
  p.Pass();
  EXPECT_EQ(b->FCounter, 0);
  EXPECT_TRUE(b->FAnimIndex == R::eFlatPounce || b->FAnimIndex == R::eSteepPounce);
  const double heading = b->FSpeed;
  EXPECT_EQ(b->FAnimIndex, heading <= 55 * std::numbers::pi / 180 ? R::eFlatPounce : R::eSteepPounce);
  // On the floor: the spin, its 12 px step, the landing, and back to the jumps.
  ASSERT_GT(p.Until(1, 200), 0);
  ASSERT_GT(p.Until(R::eLand, 200), 0);
  EXPECT_EQ(b->FY, kStandY);
  ASSERT_GT(p.Until(R::eCrouch, 200), 0);
  EXPECT_EQ(b->FState, R::rsJump);
}

TEST(RendoMan, FoliageDownToTheMapsBottomLetsHimThroughInsteadOfReadingPastTheMap) {
  BossRoom p;
  TGame& g = p.g();
  TRendoMan* b = p.Standing(kLeft + 40, 1, 0);
  b->FState = R::rsWall;
  b->FAnimIndex = R::eClimb;
  b->FCounter = 120;
  // Leaves in every row of the column he comes down (left limit + 7 + 32 = 3111: column 194).
  const int rows = g.FStage->Layer2.Rows();
  for (int row = 0; row < rows; ++row) g.SetFrontChip((kLeft + 7 + 32) / 16, row, 290);
  p.hero().FScriptInvincible = 1;
  int passes = 0;
  while (b->FCounter <= 121 && passes < 2 * 16 * rows) p.Pass(), ++passes;
  EXPECT_GT(b->FCounter, 121) << "out of the map's bottom the cell counts as empty";
  EXPECT_EQ(b->FY, 16 * rows);
}

TEST(RendoMan, ThePounceHeadingIsClampedByHisFacing) {
  // (facing, hero X - boss X, hero Y - boss Y, degrees)
  struct Case {
    uint8_t dir;
    int dx, dy;
    double degrees;
  };
  const Case cases[] = {
      {0, 16, 150, 85},   // exactly under X + 16
      {1, 16, 150, 95},   //
      {0, 166, 166, 45},  // down-right at 45 degrees
      {0, 216, 16, 25},   // nearly level: the flattest
      {0, 20, 160, 85},   // nearly straight down: the steepest
      {1, -134, 166, 135},
      {1, -200, 20, 155},
      {1, 0, 150, 96.81}, // just left of straight down, facing left
      {0, -40, 150, 85},  // behind him facing right
  };
  for (const Case& c : cases) {
    BossRoom p;
    TRendoMan* b = p.Standing(kLeft + 40, c.dir, 0);
    b->FState = R::rsWall;
    b->FAnimIndex = R::eClimb;
    b->SetY(0);
    b->FCounter = 175;
    p.hero().FScriptInvincible = 1;
    p.Stand(kLeft + 40 + c.dx, c.dy);
    p.hero().SetState(hsAir, 0);
    p.hero().FSpeedY = -1000;  // the hero rises out of his fall: he stays put
    p.Pass();
    EXPECT_NEAR(b->FSpeed * 180 / std::numbers::pi, c.degrees, 0.05) << c.dir << " " << c.dx << "," << c.dy;
  }
}

// A pounce aimed into a wall stops where its probe meets the wall, in the air; the spin's
// 12 px step on and the drop after it, then his turn to the hero, keep him in his room: the
// map is solid behind the right wall, and behind the left one lies section 8's floor at the
// room's floor level. His middle (X + 32) never gets more than half a tile past the room's
// sides (the step may take it a few pixels into a wall's column), nor he below its floor, and
// he comes down on the floor and goes on with his jumps. Each start a pixel on from the last,
// for every place a probe can meet the wall at.
TEST(RendoMan, APounceIntoAWallBringsHimDownInsideHisRoom) {
  for (const uint8_t dir : {uint8_t{0}, uint8_t{1}}) {
    for (int d = 0; d < 16; ++d) {
      SCOPED_TRACE(std::string(dir == 0 ? "right" : "left") + " wall, start " + std::to_string(d));
      BossRoom p;
      const int x = dir == 0 ? kLeft + 40 + d : kRight - 104 - d;
      TRendoMan* b = p.Standing(x, dir, 0);
      b->FState = R::rsWall;
      b->FAnimIndex = R::eClimb;
      b->SetY(0);
      b->FCounter = 175;
      // The hero high up ahead of him as he aims: the flattest heading, straight at the wall.
      p.hero().FScriptInvincible = 1;
      p.Stand(dir == 0 ? x + 216 : x - 200, 16);
      p.hero().SetState(hsAir, 0);
      p.hero().FSpeedY = -1000;
      p.Pass();
      p.Stand(kLeft + 120);  // then down in the room's middle
      for (int i = 0; i < 600 && b->FCounter < 181; ++i) p.Pass();
      ASSERT_GE(b->FCounter, 181);
      BossRoom::SeedFor(100, 50);  // a pounce, not the drop
      p.Pass();
      ASSERT_TRUE(b->FAnimIndex == R::eFlatPounce || b->FAnimIndex == R::eSteepPounce);
      bool wall = false, down = false;
      for (int i = 0; i < 600 && !down; ++i) {
        p.Pass();
        ASSERT_GE(b->FX + 32, kLeft - 8) << "pass " << i;
        ASSERT_LE(b->FX + 32, kRight + 8) << "pass " << i;
        ASSERT_LE(b->FY, kStandY + 16) << "below the floor, pass " << i;
        wall = wall || b->FY + 47 < kStandY + 47 - 32;  // stopped high up against the wall
        down = b->FState == R::rsJump && b->FAnimIndex == R::eStand && b->FY == kStandY;
      }
      EXPECT_TRUE(wall) << "the pounce met the wall in the air";
      EXPECT_TRUE(down) << "back on the floor, jumping";
    }
  }
}

TEST(RendoMan, AGooDropStainsTheHeroAndAPuddleHoldsHimUntilHeMashesFree) {
  BossRoom p;
  TGame& g = p.g();
  p.Stand(kLeft + 100);
  // A drop straight over the hero with a delay of 10: "fall" on channel 4 at its 10th count.
  const size_t log = p.LogSize();
  auto* drop = new TBetoFall(&g, kLeft + 100, 0, 0, &p.hero(), 10);
  g.AddEnemyAttack(drop);
  p.Pass(10);
  EXPECT_EQ(drop->FY, 0);
  EXPECT_FALSE(p.Logged("\tfall\t", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("se play\t4\tfall", log));
  const TRef<TBetoFall> live(drop);
  for (int i = 0; i < 200 && live; ++i) p.Pass();
  EXPECT_FALSE(live) << "a drop that touches the hero is used up";
  EXPECT_EQ(p.hero().FGooTimer, 300 - 1);
  // A puddle beside the hero: walked onto with control, it holds him.
  p.hero().FGooTimer = 0;
  p.Stand(kLeft + 40);
  auto* puddle = new TBetoFall(&g, kLeft + 160, 120, 0, &p.hero(), 0);
  g.AddEnemyAttack(puddle);
  const TRef<TBetoFall> pool(puddle);
  for (int i = 0; i < 100 && puddle->FAnimIndex != TBetoFall::ePuddle; ++i) p.Pass();
  ASSERT_EQ(puddle->FAnimIndex, TBetoFall::ePuddle);
  EXPECT_EQ(puddle->FY, 192 - 24);
  EXPECT_EQ(puddle->FHitKind, 0);
  p.Stand(kLeft + 160);
  p.Pass();
  EXPECT_EQ(puddle->FHolding, 1);
  EXPECT_EQ(p.hero().FControl, 0);
  // Held: the count grows 1 a tick and 7 for every key pressed; at delay + 360 he is free
  // and the puddle breaks into pieces.
  const int start = puddle->FCounter;
  p.Tap(VK_UP);
  EXPECT_EQ(puddle->FCounter, start + 8);
  while (pool && puddle->FCounter < 352) p.Tap(VK_UP);
  for (int i = 0; i < 20 && pool; ++i) p.Pass();
  EXPECT_FALSE(pool);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(p.All<TBetoBroken>(*g.FEnemyAttacks).size(), 1u);
}

TEST(RendoMan, APuddleLetsGoOnAKnockBackBurnsUnderTheWheelAndDriesAloneAfterSixtyCounts) {
  for (int how = 0; how < 3; ++how) {
    BossRoom p;
    TGame& g = p.g();
    p.Stand(kLeft + 40);
    auto* puddle = new TBetoFall(&g, kLeft + 160, 120, 0, &p.hero(), 0);
    g.AddEnemyAttack(puddle);
    const TRef<TBetoFall> pool(puddle);
    while (puddle->FAnimIndex != TBetoFall::ePuddle) p.Pass();
    if (how == 2) {
      // Nobody on it: gone at count 60, leaving the pieces.
      while (pool) p.Pass();
      EXPECT_EQ(p.All<TBetoBroken>(*g.FEnemyAttacks).size(), 1u);
      continue;
    }
    p.Stand(kLeft + 160);
    p.Pass();
    ASSERT_EQ(puddle->FHolding, 1);
    if (how == 0) {
      p.hero().FKnockTimer = 5;
      p.Pass();
      EXPECT_FALSE(pool);
    } else {
      auto* wheel = new TCindrelWheel(&g, &p.hero());
      wheel->SetX(puddle->FX - 8);
      wheel->SetY(192 - 28);  // rolling on the floor
      wheel->Launch();
      g.AddHeroAttack(wheel);
      const TRef<TCindrelWheel> w(wheel);
      p.Pass();
      EXPECT_FALSE(pool);
      ASSERT_TRUE(w) << "the wheel survives, scattered";
      EXPECT_EQ(wheel->FMode, TCindrelWheel::Scattered);
      EXPECT_EQ(p.All<TKemuri>(*g.FEffects).size(), 2u);
    }
    EXPECT_EQ(p.hero().FControl, 1);
  }
}

TEST(RendoMan, HisDefeatShakesTheGooOffTheHeroEvenAtZeroAndGivesBackControl) {
  BossRoom p;
  TGame& g = p.g();
  TRendoMan* b = p.Standing(kLeft + 100, 0, 0);
  p.hero().FControl = 0;
  p.hero().FGooTimer = 0;
  b->FInvulTimer = 0;
  b->FHP = 10;
  b->TakeDamage(10);
  EXPECT_EQ(b->FActive, 0);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(p.All<TStageClear>(*g.FEnemyAttacks).size(), 1u);
  EXPECT_EQ(p.All<TBetoBroken>(*g.FEnemyAttacks).size(), 1u);
  // The pieces fly up and fall away, drawn in three parts.
  TBetoBroken* pieces = p.All<TBetoBroken>(*g.FEnemyAttacks)[0];
  const int y = pieces->FY;
  p.Pass(5);
  EXPECT_LT(pieces->FY, y);
}

TEST(RendoMan, FromTheFightThroughTheStageClearAndTheWeaponGetToTheContinueScreen) {
  test::TempDir dir;
  test::LayOutFight(dir);
  // The buster every 8 passes from the end of the intro; the rest ends by itself.
  std::string keys;
  for (int p = 560; p <= 4000; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(dir.path()) + " --passes 5000 --stage rendo,9 --keys " +
                      test::ShellQuote(dir.file("keys.txt")) + " --state " + test::ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = test::ReadLines(dir.file("s.json"));
  std::vector<long long> scenes;
  bool fought = false, clear = false;
  for (const std::string& s : states) {
    const long long scene = test::JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (test::JsonRaw(s, "EnemyObjects").find("TRendoMan") != std::string::npos) fought = true;
    if (test::JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) clear = true;
  }
  EXPECT_TRUE(fought);
  EXPECT_TRUE(clear);
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4}));
  EXPECT_EQ(test::JsonRaw(states.back(), "FBossSet"), "[2]");
}

}  // namespace
}  // namespace vqx
