// The running and propeller helmets, the ball thrower, the cockroach and its nest, placed
// by their spawn lines and driven through the stage tick. The engine test room: floor top
// at 192, a two-tile pit at its left end, a ledge (row 8, columns 8-11), a ladder (column
// 12).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/scrapo/scrapo_enemies.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "stage/effect.h"
#include "tests/test_scrapo.h"

namespace vqx {
namespace {

using test::ScrapoPlay;
using test::TStillShot;

// ---- The running helmet ----

TEST(CapuloRun, StaysHiddenAndShotProofWhileTheHeroIsFarOrItIsOffTheGround) {
  ScrapoPlay p;
  // The hero starts at X 40 and the helmet at 160, too far for it to open. That distance lets 100
  // passes show that it stays hidden however long it waits.
  auto* c = p.Spawn<TCapuloRun>("capulo_run,10,10,cdLeft");  // X 160, Y 161
  // Parked 12 px across and 16 px down inside the helmet's picture, the shot overlaps it on each
  // pass, so a damage box left set would soon cost HP.
  auto* shot = new TStillShot(&p.g(), c->FX + 12, c->FY + 16, 0);
  p.g().FHeroAttacks->Add(shot);
  p.Pass(100);  // the hero at 40: 120 px away
  EXPECT_EQ(c->FAnimIndex, TCapuloRun::eHide);
  EXPECT_FALSE(RectIsSet(c->FDamageBox));
  EXPECT_GT(shot->Reflected, 0) << "the helmet turns shots";
  EXPECT_EQ(c->FHP, 30);
  // The shot goes before the second helmet is placed, so that nothing but the fall acts on that
  // one.
  p.g().FHeroAttacks->Remove(shot);
  // Over the pit it falls and never opens, though the hero is beside it.
  auto* f = p.Spawn<TCapuloRun>("capulo_run,0,6,cdLeft");
  p.Stand(20);
  p.Pass();
  // The loop also ends when the helmet leaves play at the bottom of its fall, since its picture
  // says nothing from then on.
  for (int i = 0; i < 80 && f->FActive; ++i) {
    p.Pass();
    EXPECT_EQ(f->FAnimIndex, TCapuloRun::eHide) << i;
  }
  EXPECT_GT(f->FY, 161);
}

TEST(CapuloRun, OpensAfterSixtyTicksFiresAFanRunsAndHides) {
  ScrapoPlay p;
  p.Stand(60);
  auto* c = p.Spawn<TCapuloRun>("capulo_run,10,10,cdLeft");
  int opened = 0;
  // Counting from 1 makes the value left in opened the number of the pass on which the picture
  // first changed. The limit of 100 turns a helmet that stays shut into a failed check instead of
  // an endless loop.
  for (int i = 1; i <= 100 && !opened; ++i) {
    p.Pass();
    if (c->FAnimIndex != TCapuloRun::eHide) opened = i;
  }
  // Active on the first tick, acting from the second: the count passes 60 on tick 62.
  EXPECT_EQ(opened, 62);
  EXPECT_EQ(c->FDir, 1);
  // The length of the run varies from 48 to 79 px, so the test checks the range here and measures
  // the run against the value actually drawn.
  EXPECT_GE(c->FRunLeft, 48);
  EXPECT_LE(c->FRunLeft, 79);
  EXPECT_EQ(c->FDamageBox, c->FSavedBoxes.Damage);
  EXPECT_FALSE(RectIsSet(c->FGuardBox));
  // Kept before the run begins. The helmet moves in steps of 1.5 px and stops on the first step
  // that reaches this length: a run of 50 takes 34 steps and covers 51 px.
  const double run = c->FRunLeft;
  while (c->FAnimIndex != TCapuloRun::eFire) p.Pass();
  p.Pass();
  std::vector<int> angles;
  for (TGeneralEA* s : p.g().FEnemyAttacks->OfType<TGeneralEA>()) angles.push_back(s->FAngle);
  // The helmet faces left, which is angle 180. The other two shots leave 45 degrees to either side
  // of it.
  EXPECT_EQ(angles, (std::vector<int>{135, 180, 225}));
  while (c->FAnimIndex != TCapuloRun::eRun) p.Pass();
  // Read on the pass that first shows the run picture, before the first step, so that the whole
  // distance can be measured from here.
  const double x0 = c->FExactX;
  p.Pass();
  EXPECT_DOUBLE_EQ(c->FExactX, x0 - 1.5);
  while (c->FAnimIndex != TCapuloRun::eClose) p.Pass();
  EXPECT_DOUBLE_EQ(x0 - c->FExactX, std::ceil(run / 1.5) * 1.5);
  // After six passes of closing the boxes swap back: the guard box returns, the touch box takes
  // the same shape and the damage box is emptied, so shots are turned again.
  p.Pass(6);
  EXPECT_EQ(c->FGuardBox, c->FSavedBoxes.Guard);
  EXPECT_EQ(c->FTouchBox, c->FSavedBoxes.Guard);
  EXPECT_FALSE(RectIsSet(c->FDamageBox));
}

// ---- The propeller helmet ----

TEST(CapuloHeli, DropsInAtAColumnOfTheViewFiresTwiceAndLeavesForGood) {
  ScrapoPlay p;
  p.cam().SetX(64);
  auto* h = p.Spawn<TCapuloHeli>("capulo_heli,1,1,0");
  EXPECT_EQ(h->FActive, 1);
  EXPECT_EQ(h->FY, -32);
  // The column varies from run to run, so the test accepts any that lies on the 16 px grid. With
  // the camera at 64 these are the twelve positions from 80 to 256.
  EXPECT_EQ((h->FX - 64 - 16) % 16, 0);
  EXPECT_GE(h->FX, 64 + 16);
  EXPECT_LE(h->FX, 64 + 11 * 16 + 16);
  p.Pass();  // delay 0: it starts at once
  EXPECT_EQ(h->FPhase, 1);
  EXPECT_EQ(h->FDamageBox, h->FSavedBoxes.Damage);
  std::vector<int> ys;
  // It descends 1 px a tick from -32: the first pass gives -31 and the eightieth 48, where it
  // stops to hover.
  for (int i = 0; i < 80; ++i) p.Pass(), ys.push_back(h->FY);
  EXPECT_EQ(ys.front(), -31);
  EXPECT_EQ(ys.back(), 48);
  // The hover lasts 30 ticks and the shots come on its last one, so after 29 passes there must be
  // none yet.
  p.Pass(29);
  EXPECT_EQ(p.CountOf<TGeneralEA>(*p.g().FEnemyAttacks), 0);
  EXPECT_EQ(h->FY, 48);
  p.Pass();
  std::vector<std::pair<int, int>> shots;
  for (TGeneralEA* s : p.g().FEnemyAttacks->OfType<TGeneralEA>()) shots.push_back({s->FAngle, s->FX - h->FX});
  // Made at X + 5 and X + 19, each has flown its first 2 px on the same tick.
  EXPECT_EQ(shots, (std::vector<std::pair<int, int>>{{225, 3}, {315, 20}}));
  p.Pass();
  EXPECT_EQ(h->FY, 49);
  // Falling 1 px a tick from 49, it reaches 225 after 176 passes. That is the first position past
  // the bottom of the 224 px view, where it leaves play.
  p.Pass(176);
  EXPECT_EQ(h->FY, 225);
  EXPECT_EQ(h->FActive, 0);
  p.cam().SetY(0);
  p.Pass(60);
  EXPECT_EQ(h->FActive, 0) << "it has no spawn rule";
}

// ---- The ball thrower ----

TEST(Lobbito, ThreeThrowsACycleEachShorterAndFlatterNearOrFar) {
  // One row for each distance. The thrower stands at X 224, so a hero at 200 is near and one at 40
  // is far. Far throws are 1.5 times as fast sideways and start 5 units faster upward.
  struct Case {
    double heroX;
    uint8_t far;
    int dx, dy;
    std::vector<double> speedX;
    std::vector<int> speedY;
  };
  const Case cases[] = {
      {200, 0, -14, -7, {1.5, 1.0, 0.5}, {-16, -13, -10}},
      {40, 1, -10, -11, {2.25, 1.5, 0.75}, {-21, -18, -15}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.heroX);
    ScrapoPlay p;
    p.Stand(k.heroX);
    auto* t = p.Spawn<TLobbito>("lobbito,14,7");
    p.Pass();
    EXPECT_EQ(t->FY, 161) << "settled onto the floor";
    int started = 0;
    std::vector<TLobbitoAt*> balls;
    // A ball has to be checked on the pass that makes it, because its position and speed change on
    // each later one. The loop therefore looks for new balls after every pass and ends at the
    // third.
    for (int i = 1; i <= 200 && balls.size() < 3; ++i) {
      p.Pass();
      if (!started && t->FAnimIndex == TLobbito::eWind) started = i;
      // The list still holds the balls thrown earlier, so one counts as new only if it has not
      // been collected yet. The size of balls is then also the index of its expected speeds.
      for (TLobbitoAt* b : p.g().FEnemyAttacks->OfType<TLobbitoAt>())
        if (std::find(balls.begin(), balls.end(), b) == balls.end()) {
          // Made at X + dx, it has flown its first step on the same tick.
          EXPECT_DOUBLE_EQ(b->FExactX, t->FX + k.dx - k.speedX[balls.size()]);
          // Each tick adds 1 to the upward speed after the move, so a ball made with -16 already
          // reads -15 here.
          EXPECT_EQ(b->FSpeedY, k.speedY[balls.size()] + 1);
          balls.push_back(b);
        }
    }
    EXPECT_EQ(started, 31) << "the count starts at 60 and passes 90";
    EXPECT_EQ(t->FFar, k.far);
    ASSERT_EQ(balls.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
      EXPECT_DOUBLE_EQ(balls[n]->FThrowSpeed, k.speedX[n]) << n;
      EXPECT_EQ(balls[n]->FDir, 1);
      EXPECT_EQ(balls[n]->FPower, 2);
    }
    EXPECT_EQ(p.Channel(4), "generalea");
    while (t->FAnimIndex != TLobbito::eWatch) p.Pass();
    EXPECT_EQ(t->FAnimLoops, 0);
  }
}

TEST(Lobbito, TheBallFallsInQuarterPixelsAndBurstsWhenShot) {
  ScrapoPlay p;
  auto* b = new TLobbitoAt(&p.g(), 100, 100, 0, p.g().FVoltaro, 1.5, -16);
  p.g().FEnemyAttacks->Add(b);
  p.Pass();
  // The vertical speed is in quarter pixels: -16 lifts the ball 4 px, from 100 to 96, and only
  // then does gravity make it -15.
  EXPECT_DOUBLE_EQ(b->FExactX, 101.5);
  EXPECT_DOUBLE_EQ(b->FExactY, 96);
  EXPECT_EQ(b->FSpeedY, -15);
  // Placed from the ball's current position. On the next tick the ball moves less than 4 px each
  // way, so the two still overlap when hits are tested.
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), b->FX + 12, b->FY + 12, 0, 4));
  p.Pass();
  EXPECT_EQ(p.CountOf<TLobbitoAt>(*p.g().FEnemyAttacks), 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

// ---- The cockroach ----

TEST(Blattomo, AFloorRoachThatCrawlsOffAnEdgeJumps) {
  ScrapoPlay p;
  p.Stand(200);
  auto* r = p.Spawn<TBlattomo>("blatto-mo,3,10,cdLeft");  // X 48, Y 160
  p.Pass();
  ASSERT_EQ(r->FActive, 1);
  // The crawl is set by hand so that the test does not depend on when the roach would start one.
  // The pit's edge is at X 32, 16 px to its left.
  r->SetState(TBlattomo::bsCrawl, 0);
  uint8_t seen = TBlattomo::bsCrawl;
  for (int i = 0; i < 20 && seen == TBlattomo::bsCrawl; ++i) {
    p.Pass();
    seen = r->FState;
  }
  EXPECT_EQ(seen, TBlattomo::bsJump);
  EXPECT_EQ(r->FTouchBox, (TRect{2, 9, 29, 24}));
  EXPECT_EQ(r->FSpeedY, -40);
}

TEST(Blattomo, CrawlingIntoAWallItTurnsTheCornerOntoIt) {
  ScrapoPlay p;
  p.Stand(40);
  // Builds a solid wall four tiles high with its left face at X 272, in the way of the roach
  // crawling right from 224.
  for (int row = 8; row < 12; ++row) p.g().SetTileAttr(17, row, 15);
  auto* r = p.Spawn<TBlattomo>("blatto-mo,14,10,cdRight");  // X 224
  p.Pass();
  r->SetState(TBlattomo::bsCrawl, 0);
  int cornered = 0;
  for (int i = 1; i <= 30 && !cornered; ++i) {
    p.Pass();
    if (r->FState == TBlattomo::bsCorner) cornered = i;
  }
  EXPECT_EQ(cornered, 15);
  // The roach's right side lies 31 px from its X, so touching the wall at 272 leaves it at 241.
  EXPECT_EQ(r->FX, 272 - 31);
  // Turning the corner takes 11 passes. The state must hold for ten of them and change on the
  // next.
  p.Pass(10);
  EXPECT_EQ(r->FState, TBlattomo::bsCorner);
  p.Pass();
  EXPECT_EQ(r->FState, TBlattomo::bsIdle);
  EXPECT_EQ(r->FOnWall, 1);
  // On the wall the touch box is narrow and tall, 11 by 23 px, and ends at 31, the side that
  // clings to the wall.
  EXPECT_EQ(r->FTouchBox, (TRect{20, 4, 31, 27}));
}

TEST(Blattomo, ACeilingRoachIsDrawnUpsideDown) {
  // The roach's 32 x 32 square of the picture, over empty tiles, on the ceiling and off it.
  auto square = [](const std::string& line) {
    ScrapoPlay p;
    p.Stand(200);
    auto* r = p.Spawn<TBlattomo>(line);
    p.Pass();
    r->FActive = 2;  // drawn, not acted on
    p.g().FAnimate = 0;
    p.Pass();
    std::vector<uint8_t> px;
    // The frame buffer is 256 bytes a row. The roach's own position serves as its screen position,
    // which needs the camera at 0.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) px.push_back(p.g().FFrameBuffer[static_cast<size_t>((r->FY + y) * 256 + r->FX + x)]);
    return std::make_pair(r->FUpside, px);
  };
  // Row 9 lies right under the ledge of row 8, so the second roach has something to hang from.
  // Both use the same spot, which gives their pictures the same background.
  const auto [floorUp, floor] = square("blatto-mo,9,9,cdLeft");
  const auto [ceilingUp, ceiling] = square("blatto-mo,9,9,cdLeft,up");
  EXPECT_EQ(floorUp, 0);
  EXPECT_EQ(ceilingUp, 1);
  // Without this check two blank or symmetrical pictures would pass the mirror test below.
  EXPECT_NE(floor, ceiling);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(ceiling[static_cast<size_t>(y * 32 + x)], floor[static_cast<size_t>((31 - y) * 32 + x)]) << x << "," << y;
}

// ---- The nest ----

TEST(Blattoden, OpensEveryTwoSecondsAndLetsItsRoachOutWhileAtMostOneIsAbout) {
  ScrapoPlay p(0);
  p.g().SpawnObject("blattoden,10,10");
  auto* nest = p.Spawn<TBlattoden>("blattoden,20,20");  // a second nest far below, asleep
  nest = nullptr;
  for (TBlattoden* n : p.g().FEnemies->OfType<TBlattoden>()) {
    nest = n;
    break;
  }
  EXPECT_EQ(nest->FBitmap, p.g().FBitmaps->Find("blattoden")) << "section 0 has its own sheet";
  // Spawning a nest also puts its roach in the enemy list, hidden and inactive. The first roach of
  // the list belongs to the first nest.
  TBlattomo* hidden = nullptr;
  for (TBlattomo* r : p.g().FEnemies->OfType<TBlattomo>()) {
    hidden = r;
    break;
  }
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->FHidden, 1);
  int released = 0;
  for (int i = 1; i <= 200 && !released; ++i) {
    p.Pass();
    EXPECT_TRUE(hidden->FActive == 0 || i > 1) << "a hidden roach never spawns by itself";
    if (hidden->FActive) released = i;
  }
  // Active on tick 1, the count reaches 120 on tick 121, then 24 ticks of opening.
  EXPECT_EQ(released, 121 + 24);
  EXPECT_EQ(hidden->FX, nest->FX);
  EXPECT_EQ(hidden->FUpside, 0);
  // With two roaches about it stays shut.
  p.g().SpawnObject("blatto-mo,3,10");
  // 130 passes are longer than the 120 the nest counts between openings, so it would have opened
  // in this time had the two roaches not held it shut.
  p.Pass(130);
  EXPECT_EQ(ActiveRoaches(p.g()), 2);
  EXPECT_EQ(nest->FAnimIndex, TBlattoden::eShut);
}

TEST(Blattoden, ItsDeathLetsOutAtMostTwoInOnePass) {
  // With no extra roach only the nest's own one can come out. With two more asleep there are
  // three, and the limit of two leaves one behind.
  for (int extra : {0, 2}) {
    SCOPED_TRACE(extra);
    ScrapoPlay p(3, 1280 + 40);  // section 3 begins at column 80
    p.g().SpawnObject("blattoden,90,10");
    for (int i = 0; i < extra; ++i) p.g().SpawnObject("blatto-mo,100,40");  // far off, asleep
    p.Pass();
    TBlattoden* nest = nullptr;
    for (TBlattoden* n : p.g().FEnemies->OfType<TBlattoden>()) nest = n;
    EXPECT_EQ(nest->FBitmap, p.g().FBitmaps->Find("blattoden_a"));
    // One hit must kill the nest, because the roaches are let out in the pass of its death and are
    // read right after it.
    nest->FHP = 1;
    p.g().FHeroAttacks->Add(new TStillShot(&p.g(), nest->FX + 12, nest->FY + 16, 0));
    p.Pass();
    EXPECT_EQ(nest->FActive, 0);
    std::vector<uint8_t> dirs;
    int asleep = 0;
    for (TBlattomo* r : p.g().FEnemies->OfType<TBlattomo>()) {
      if (r->FActive == 0) {
        ++asleep;
        continue;
      }
      dirs.push_back(r->FDir);
      EXPECT_EQ(r->FState, TBlattomo::bsJump);
      EXPECT_DOUBLE_EQ(r->FJumpSpeed, 0.25);
    }
    // The first roach let out faces 1 and the second 0, so a pair leaves in opposite directions.
    const std::vector<uint8_t> expect = extra == 0 ? std::vector<uint8_t>{1} : std::vector<uint8_t>{1, 0};
    EXPECT_EQ(dirs, expect);
    EXPECT_EQ(asleep, extra == 0 ? 0 : 1);
  }
}

}  // namespace
}  // namespace vqx
