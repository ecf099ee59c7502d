// The car stage's fire blocks, spreading fire and road camera setter through the stage
// tick: the blocks' two alternating phases, their bars' boxes, the ice that freezes a bar into
// a platform, their pictures; the fire's delay, spread and wall; the view opening to x 3584.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/velox/velox_fire.h"
#include "engine/bitmap.h"
#include "engine/keys.h"
#include "tests/test_velox.h"

namespace vqx {
namespace {

using test::kRoadColumn;
using test::kRoadFloor;
using test::kRoadLeft;
using test::kRoadRow;
using test::RoadAt;
using test::VeloxPlay;

// A block on the road's floor 96 px into the section: "KEY,x,y,P1,P2,H1,H2,START".
TFireBlock* Block(VeloxPlay& p, const std::string& key, const std::string& fields, int dy = -2) {
  return p.Spawn<TFireBlock>(key + "," + RoadAt(6, dy) + "," + fields);
}

// ---- The phases ----

// Phase 1 (P 20, held) waits to counter 128, grows 4 px a tick to 64, holds 30 ticks,
// shrinks to 0 and hands over; phase 2 (P 10, not held) waits to 118, grows and shrinks at
// once, and hands back.
TEST(FireBlock, ItsTwoPhasesWaitGrowHoldAndShrinkByTheirOwnTimings) {
  VeloxPlay p;
  TFireBlock* b = Block(p, "fireblock_g1", "20,10,1,0,0");
  EXPECT_EQ(b->FActive, 1);
  EXPECT_EQ(b->FHP, 0);
  EXPECT_EQ(b->FPower, 4);
  EXPECT_EQ(b->FTargetable, 0);
  EXPECT_EQ(b->FHold1, 1);
  EXPECT_EQ(b->FHold2, 0);
  struct Row {
    int tick, length, phase;
  };
  const Row rows[] = {
      {127, 0, 1}, {128, 4, 1}, {129, 8, 1},  {143, 64, 1}, {173, 64, 1}, {174, 60, 1}, {188, 4, 1}, {189, 0, 0},
      {306, 0, 0}, {307, 4, 0}, {322, 64, 0}, {323, 60, 0}, {337, 4, 0},  {338, 0, 1},  {465, 0, 1}, {466, 4, 1},
  };
  std::map<int, int> played;
  int tick = 0;
  for (const Row& r : rows) {
    p.Pass(r.tick - tick);
    tick = r.tick;
    EXPECT_EQ(b->FBarLength, r.length) << r.tick;
    EXPECT_EQ(b->FFirstPhase, r.phase) << r.tick;
  }
  // The flame's sound as each bar starts, forced on channel 4.
  EXPECT_EQ(p.Played("fire", kSeEffectChannel), 3);
}

TEST(FireBlock, AStartCounterOfP1Plus107GrowsTheBarOnItsFirstTick) {
  VeloxPlay p;
  TFireBlock* b = Block(p, "fireblock_g1", "20,10,0,0,127");
  p.Pass();
  EXPECT_EQ(b->FBarLength, 4);
}

// A start counter of P1 + 108 or more never meets the growth: the block shows no flame, and
// its bar stays at 0 instead of shrinking below it tick after tick.
TEST(FireBlock, AStartCounterPastTheGrowthShowsNoFlameAndTheBarStaysAtZero) {
  for (const char* fields : {"20,10,0,0,128", "20,10,1,1,500"}) {
    VeloxPlay p;
    TFireBlock* b = Block(p, "fireblock_g1", fields);
    for (int i = 0; i < 2000; ++i) {
      p.Pass();
      ASSERT_EQ(b->FBarLength, 0) << fields << " tick " << i;
      ASSERT_EQ(b->FTouchBox, TRect{});
    }
    EXPECT_EQ(b->FFirstPhase, 1) << "the phase never ends";
    EXPECT_EQ(p.Played("fire"), 0);
  }
}

TEST(FireBlock, ABlockOutsideTheViewsWidthGrowsSilently) {
  VeloxPlay p;
  TFireBlock* b = p.Spawn<TFireBlock>("fireblock_g1," + RoadAt(26, -2) + ",20,10,0,0,127");  // right of the view
  p.Pass(16);
  EXPECT_EQ(b->FBarLength, 64);
  EXPECT_EQ(p.Played("fire"), 0);
}

// ---- The bars ----

TEST(FireBlock, TheBarsBoxesByDirectionAndLengthNoneBelowTen) {
  struct Case {
    const char* key;
    TRect at16, at64;
  };
  const Case cases[] = {
      {"fireblock_g1", {6, -3, 25, -1}, {6, -51, 25, -1}},
      {"fireblock_w2", {6, 32, 25, 35}, {6, 32, 25, 83}},
      {"fireblock_g3", {20, 1, 39, 30}, {20, 1, 87, 30}},
      {"fireblock_g4", {-3, 1, -1, 30}, {-51, 1, -1, 30}},
  };
  for (const Case& c : cases) {
    VeloxPlay p;
    TFireBlock* b = Block(p, c.key, "20,10,1,1,127", -8);
    p.Pass(2);
    EXPECT_EQ(b->FBarLength, 8) << c.key;
    EXPECT_EQ(b->FTouchBox, TRect{}) << c.key;
    EXPECT_EQ(b->FDamageBox, TRect{}) << c.key;
    p.Pass(2);
    EXPECT_EQ(b->FTouchBox, c.at16) << c.key;
    EXPECT_EQ(b->FDamageBox, c.at16) << c.key;
    p.Pass(12);
    EXPECT_EQ(b->FBarLength, 64) << c.key;
    EXPECT_EQ(b->FTouchBox, c.at64) << c.key;
    EXPECT_EQ(b->FSolidBox, TRect{}) << c.key;
  }
}

TEST(FireBlock, TheBarTakesFourNotchesFromTheHero) {
  VeloxPlay p;
  // A downward bar over the hero: the block 96 px above the floor, its bar reaching 13 px above it.
  TFireBlock* b = Block(p, "fireblock_g2", "20,10,1,1,127", -6);
  p.Stand(b->FX, kRoadFloor - 31);
  p.Pass(20);
  EXPECT_EQ(p.hero().FHP, kHeroMaxHP - 4 * p.g().FEnemyDamage);
}

TEST(FireBlockW, TheSidewaysBlocksTakeTheirOwnPictures) {
  VeloxPlay p;
  TFireBlock* right = Block(p, "fireblock_g3", "20,10,1,1,0");
  TFireBlock* left = p.Spawn<TFireBlock>("fireblock_g4," + RoadAt(12, -2) + ",20,10,1,1,0");
  TFireBlock* up = p.Spawn<TFireBlock>("fireblock_w1," + RoadAt(8, -2) + ",20,10,1,1,0");
  TFireBlock* down = p.Spawn<TFireBlock>("fireblock_g2," + RoadAt(10, -8) + ",20,10,1,1,0");
  EXPECT_NE(dynamic_cast<TFireBlockW*>(right), nullptr);
  EXPECT_NE(dynamic_cast<TFireBlockW*>(left), nullptr);
  EXPECT_EQ(dynamic_cast<TFireBlockW*>(up), nullptr);
  EXPECT_EQ(right->FBarDir, TFireBlock::kBarRight);
  EXPECT_EQ(left->FBarDir, TFireBlock::kBarLeft);
  EXPECT_EQ(down->FBarDir, TFireBlock::kBarDown);
  TGame& g = p.g();
  EXPECT_EQ(right->FBitmap, g.FBitmaps->Find("fireblock_g3"));
  EXPECT_EQ(left->FBitmap, g.FBitmaps->Find("fireblock_g4"));
  EXPECT_EQ(up->FBitmap, g.FBitmaps->Find("fireblock_w1"));
  EXPECT_EQ(down->FBitmap, g.FBitmaps->Find("fireblock_g2"));
  EXPECT_EQ(right->FBarBitmap, g.FBitmaps->Find("firebar_a"));
  EXPECT_EQ(up->FBarBitmap, g.FBitmaps->Find("firebar"));
}

// ---- Freezing ----

TEST(FireBlock, TheIceFreezesTheBarIntoAPlatformForOneHundredEightyTicks) {
  VeloxPlay p;
  TFireBlock* b = Block(p, "fireblock_g1", "20,10,1,1,127");
  p.Pass(20);  // full length, holding
  ASSERT_EQ(b->FBarLength, 64);
  const TRect bar = b->FTouchBox;
  // A buster shot passes through the bar.
  test::TStillShot* buster = p.Shoot(b->FX + 12, b->FY - 30, wkBuster);
  const TRef<test::TStillShot> busterRef(buster);
  p.Pass();
  ASSERT_NE(busterRef.Get(), nullptr);
  EXPECT_EQ(b->FFrozen, 0);
  p.g().FHeroAttacks->Remove(buster);
  // The ice cracker's shot freezes it and is used up.
  test::TStillShot* ice = p.Shoot(b->FX + 12, b->FY - 30, wkCracker);
  ice->FPierceOnKill = 0;
  const TRef<test::TStillShot> iceRef(ice);
  p.Pass();
  EXPECT_EQ(iceRef.Get(), nullptr);
  EXPECT_EQ(b->FFrozen, 180);
  EXPECT_EQ(b->FSolidBox, bar);
  EXPECT_EQ(b->FTouchBox, TRect{});
  EXPECT_EQ(b->FDamageBox, TRect{});
  const int counter = b->FCounter;
  // Another ice shot passes through the frozen bar.
  const TRef<test::TStillShot> again(p.Shoot(b->FX + 12, b->FY - 30, wkCrackerMini));
  p.Pass();
  EXPECT_NE(again.Get(), nullptr);
  p.g().FHeroAttacks->Clear();
  // The hero stands on it.
  p.Stand(b->FX, b->FY + bar.Top - 60);
  p.hero().SetState(hsAir, 0);
  p.Pass(30);
  EXPECT_EQ(p.hero().FY, b->FY + bar.Top - 31) << "on the frozen bar";
  EXPECT_EQ(p.hero().FState, hsStand);
  // Nothing moves until the freeze ends (179 ticks after it so far: 1 + 30 + 148); then the
  // phase goes on where it was.
  p.Pass(148);
  EXPECT_EQ(b->FFrozen, 1);
  EXPECT_EQ(b->FCounter, counter);
  EXPECT_EQ(b->FBarLength, 64);
  p.Pass();
  EXPECT_EQ(b->FFrozen, 0);
  EXPECT_EQ(b->FCounter, counter + 1);
  EXPECT_EQ(b->FTouchBox, bar);
  EXPECT_EQ(b->FSolidBox, TRect{});
}

TEST(FireBlock, TheIceShardsFreezeToo_APiercingShotGoesOn_AShortBarCannotBeFrozen) {
  {
    VeloxPlay p;
    TFireBlock* b = Block(p, "fireblock_g1", "20,10,1,1,127");
    p.Pass(20);
    // The still shot goes on through what it destroys (its FPierceOnKill is 1): the block,
    // whose HP is 0, does not use it up.
    const TRef<test::TStillShot> shard(p.Shoot(b->FX + 12, b->FY - 30, wkCrackerMini));
    p.Pass();
    EXPECT_EQ(b->FFrozen, 180);
    EXPECT_NE(shard.Get(), nullptr);
  }
  {
    VeloxPlay p;
    TFireBlock* b = Block(p, "fireblock_g1", "20,10,1,1,127");
    p.Pass(2);  // 8 px
    test::TStillShot* ice = p.Shoot(b->FX + 12, b->FY - 6, wkCracker, 4);
    ice->FPierceOnKill = 0;
    const TRef<test::TStillShot> ref(ice);
    p.Pass();
    EXPECT_EQ(b->FFrozen, 0);
    EXPECT_NE(ref.Get(), nullptr);
  }
}

// A bar that thaws while it shrinks below 10 px keeps no platform behind: no box at all.
TEST(FireBlock, ABarThawingShorterThanTenLeavesNoPlatform) {
  VeloxPlay p;
  TFireBlock* b = Block(p, "fireblock_g3", "20,10,0,0,127");  // no hold: it shrinks at once
  p.Pass(16 + 12);                                            // grown to 64, shrunk back to 16
  ASSERT_EQ(b->FBarLength, 16);
  // The tick it shrinks to 12 (the box (20, 1)-(35, 30)) the ice meets it.
  test::TStillShot* ice = p.Shoot(b->FX + 30, b->FY + 12, wkCracker, 2);
  ice->FPierceOnKill = 0;
  p.Pass();
  ASSERT_EQ(b->FFrozen, 180);
  EXPECT_EQ(b->FBarLength, 12);
  EXPECT_NE(b->FSolidBox, TRect{});
  p.Pass(180);
  EXPECT_EQ(b->FBarLength, 8);
  EXPECT_EQ(b->FSolidBox, TRect{});
  EXPECT_EQ(b->FTouchBox, TRect{});
}

// ---- Pictures ----

TEST(FireBlock, TheBlocksCellWarmsUpBeforeTheFlame) {
  VeloxPlay p;
  TFireBlock* b = Block(p, "fireblock_g1", "20,10,1,1,0");
  // Counter: below P cell 1; P to P + 89 cells 1, 2, 3 (30 each); then 4 and 5 by turns
  // every 3 ticks; 4 once the bar burns.
  const std::map<int, int> cells = {{1, 1},   {19, 1},  {20, 1},  {49, 1},  {50, 2},  {79, 2},  {80, 3},  {109, 3},
                                    {110, 4}, {112, 4}, {113, 5}, {115, 5}, {116, 4}, {127, 5}, {128, 4}, {150, 4}};
  int tick = 0;
  for (auto [t, cell] : cells) {
    p.Pass(t - tick);
    tick = t;
    EXPECT_EQ(b->FAnimIndex, cell) << t;
  }
}

uint8_t PixelAt(VeloxPlay& p, int x, int y) {
  return p.g().FFrameBuffer[static_cast<size_t>(y - p.cam().Y) * kViewWidth + static_cast<size_t>(x - p.cam().X)];
}

TEST(FireBlock, AFrozenBarShowsItsFrozenRowAndFlashesInItsLastThirtyTicks) {
  VeloxPlay p;
  TFireBlock* b = Block(p, "fireblock_g1", "20,10,1,1,127");
  const CBitmap8* bar = p.g().FBitmaps->Find("firebar");
  p.Pass(20);
  test::TStillShot* ice = p.Shoot(b->FX + 12, b->FY - 30, wkCracker);
  ice->FPierceOnKill = 0;
  p.Pass();
  ASSERT_EQ(b->FFrozen, 180);
  // The middle of the bar, 32 px above the block: the frozen row's pixel of the cell.
  auto frozenShown = [&] {
    const int cell = b->FAnimTick % 15 / 5;
    const uint8_t want = bar->Pixels[static_cast<size_t>(64 + 32) * bar->Width + static_cast<size_t>(cell * 32 + 16)];
    return PixelAt(p, b->FX + 16, b->FY - 32) == want;
  };
  const int flicker = b->FAnimTick;
  for (int left = 179; left >= 1; --left) {
    p.Pass();
    ASSERT_EQ(b->FFrozen, left);
    EXPECT_EQ(b->FAnimTick, flicker) << "the flicker stands while frozen";
    EXPECT_EQ(frozenShown(), left > 29 || left % 4 > 1) << left;
  }
}

// ---- The spreading fire ----

TEST(DeathFire, AfterItsDelayItSpreads4PxATickToAWallItsBoxReachingBackToItsStart) {
  VeloxPlay p;
  for (int row = kRoadRow - 8; row < kRoadRow; ++row) p.g().SetTileAttr(kRoadColumn + 3, row, 15);  // a wall
  const int start = kRoadLeft + 160;
  auto* f = p.Spawn<TDeathFire>("deathfire," + RoadAt(10, -1) + ",cdLeft,30");
  p.hero().FScriptInvincible = 1;
  EXPECT_EQ(f->FActive, 1);
  EXPECT_EQ(f->FPower, 100);
  EXPECT_EQ(f->FTouchBox, (TRect{0, 0, 15, 15}));
  p.Pass(29);
  EXPECT_EQ(f->FX, start);
  EXPECT_EQ(p.Played("fire"), 0);
  p.Pass();
  EXPECT_EQ(p.Played("fire", kSeEffectChannel), 1) << "as the delay ends";
  EXPECT_EQ(f->FX, start);
  // Spreading: 4 px a tick, the box's right edge 4 further each tick, up to the tick its
  // probe (X + 8) is in the wall (at 48-63 px into the section): X 52 px in, 27 ticks.
  for (int n = 1; n <= 27; ++n) {
    p.Pass();
    EXPECT_EQ(f->FX, start - 4 * n) << n;
    EXPECT_EQ(f->FTouchBox, (TRect{0, 0, 15 + 4 * n, 15})) << n;
  }
  EXPECT_EQ(f->FSpeedX, TDeathFire::kStopped);
  p.Pass(30);
  EXPECT_EQ(f->FX, kRoadLeft + 52) << "stopped for good";
  EXPECT_EQ(f->FX + f->FTouchBox.Right, start + 15) << "lethal from its start to its front";
}

TEST(DeathFire, FacingRightItsBoxGrowsBackToTheLeftAndItKillsOnTouch) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 200, kRoadFloor - 31);
  auto* f = p.Spawn<TDeathFire>("deathfire," + RoadAt(2, -1) + ",cdRight,0");
  p.Pass(5);
  EXPECT_EQ(f->FX, kRoadLeft + 32 + 20);
  EXPECT_EQ(f->FTouchBox, (TRect{-20, 0, 15, 15}));
  for (int i = 0; i < 60 && p.hero().FState != hsDead; ++i) p.Pass();
  EXPECT_EQ(p.hero().FState, hsDead) << "a hundred notches";
}

TEST(DeathFire, ItsSoundNeedsItsStartInTheViewsHeightButItSpreadsAllTheSame) {
  VeloxPlay p;
  auto* f = p.Spawn<TDeathFire>("deathfire," + RoadAt(6, -18) + ",cdRight,10");  // above the view
  p.Pass(15);
  EXPECT_EQ(p.Played("fire"), 0);
  EXPECT_EQ(f->FX, kRoadLeft + 96 + 20);
}

TEST(DeathFire, AFireAgainstAWallStopsOnItsFirstSpreadingTick) {
  VeloxPlay p;
  for (int row = kRoadRow - 8; row < kRoadRow; ++row) p.g().SetTileAttr(kRoadColumn + 11, row, 15);  // 176 px in
  auto* f = p.Spawn<TDeathFire>("deathfire," + std::to_string(kRoadColumn + 10) + "+4," + std::to_string(kRoadRow - 1) +
                                ",cdRight,3");  // 164 px in: its probe 4 px short of the wall
  p.Pass(4);
  EXPECT_EQ(f->FX, kRoadLeft + 168);
  EXPECT_EQ(f->FSpeedX, TDeathFire::kStopped);
  // Stopped, its front is no longer drawn but its animation steps on.
  const int entry = f->FAnimIndex;
  p.Pass(5);
  EXPECT_NE(f->FAnimIndex, entry);
  p.Pass(10);
  EXPECT_EQ(f->FX, kRoadLeft + 168);
}

// ---- The road's camera setter ----

TEST(CSV1, TheRightLimitGrowsFourATickUpTo3584) {
  VeloxPlay p(3, false);  // the road that it opens: the section's limit is 2560
  int right = p.cam().Right;
  EXPECT_EQ((right - 2560) % 4, 0) << "grown from 2560 since the section's loading";
  EXPECT_LT(right, 3584);
  while (right < 3584) {
    p.Pass();
    EXPECT_EQ(p.cam().Right, right + 4);
    right = p.cam().Right;
  }
  EXPECT_EQ(right, 3584);
  p.Pass(10);
  EXPECT_EQ(p.cam().Right, 3584);
  // A limit that is not a multiple of 4 below it steps over it.
  p.cam().SetRight(3583);
  p.Pass();
  EXPECT_EQ(p.cam().Right, 3587);
  p.Pass();
  EXPECT_EQ(p.cam().Right, 3587);
}

}  // namespace
}  // namespace vqx
