// The item robot through the real tick: placed in the air it settles on the ground; it wakes
// at once while the game lets it come and walks up to the hero; it throws one of six gifts by
// the random number of the throw's second tick; it keeps the gift from blinking out and drifts
// it toward the hero until a wall stops it; once the gift has gone, taken or cleared away with
// its list, it flies off and stays away until the next restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "stage/item.h"
#include "stage/item_robot.h"
#include "tests/stage_play.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroWorld;

TTomko* Robot(TGame& g) {
  for (TTomko* t : g.FEnemies->OfType<TTomko>()) return t;
  return nullptr;
}

// Ticks from the start of the opening (entry 10) to the throw: 30 and 10 ticks of the first
// two entries, then the second tick of the throw entry.
constexpr int kOpenToThrow = 41;

TEST(ItemRobot, PlacedInTheAirItSettlesWakesAtOnceAndWalksUpToTheHero) {
  test::StagePlay p;
  p.Enter("morbek4", 0);  // the test room places it at tile (24, 5)
  TGame& g = p.g();
  TRef<TTomko> robot(Robot(g));
  ASSERT_TRUE(robot);
  EXPECT_EQ(robot->FX, 384);
  EXPECT_EQ(robot->FY, 192 - 31);  // on the floor of row 12
  EXPECT_EQ(robot->FActive, 0);
  EXPECT_FALSE(RectIsSet(robot->FTouchBox));
  EXPECT_FALSE(RectIsSet(robot->FDamageBox));
  p.Pass(15);  // the fade-in: nothing acts
  EXPECT_EQ(robot->FActive, 0);
  p.Stand(40);
  p.Pass();
  EXPECT_EQ(robot->FActive, 1);  // far outside the view's reach it comes all the same
  EXPECT_EQ(robot->FDir, 1);     // facing the hero
  // 1 px a tick until it is within 48 px of him; then it opens.
  int walked = 0;
  for (int t = 0; t < 400 && robot->FAnimIndex <= TTomko::WalkLast; ++t) {
    const int x = robot->FX;
    p.Pass();
    if (robot->FAnimIndex <= TTomko::WalkLast) {
      EXPECT_EQ(robot->FX, x - 1);
    }
    ++walked;
  }
  EXPECT_EQ(robot->FAnimIndex, TTomko::OpenFirst);
  EXPECT_EQ(robot->FAnimLoops, 0);
  EXPECT_EQ(std::abs(robot->FX - p.hero().FX), 48);
  EXPECT_EQ(walked, 384 - 88 + 1);
}

TEST(ItemRobot, WithTheHelperNotReadyItStaysAsleepAndUnseen) {
  test::StagePlay p;
  p.g().FHelperReady = 0;
  p.EnterPlaying("morbek4", 0);
  p.Stand(40);
  TTomko* robot = Robot(p.g());
  ASSERT_TRUE(robot);
  const std::vector<uint8_t> before = p.g().FFrameBuffer;
  p.Pass(200);
  EXPECT_EQ(robot->FActive, 0);
  EXPECT_EQ(robot->FX, 384);
  EXPECT_EQ(robot->FAnimIndex, 0);
  EXPECT_EQ(robot->FAnimTick, 0);  // never drawn, so its animation stands
}

// The robot made within reach of the hero standing at heroX in the test room (everything else
// cleared away), on until the tick before the throw.
struct Thrower : test::StagePlay {
  TTomko* Ready(int heroX, int robotX) {
    EnterPlaying("morbek4", 0);
    g().FEnemies->Clear();
    g().FEnemyAttacks->Clear();
    Stand(heroX);
    TTomko* robot = g().FEnemies->Make<TTomko>(&g(), robotX, 100, uint8_t{0}, g().FVoltaro);
    Pass();  // it wakes
    Pass();  // and, within 48 px, opens
    EXPECT_EQ(robot->FAnimIndex, TTomko::OpenFirst);
    Pass(kOpenToThrow - 1);
    return robot;
  }
};

// A seed whose first draw of 32 lies in [lo, hi].
uint32_t SeedFor(int lo, int hi) {
  for (uint32_t s = 1; s < 10000; ++s) {
    RandSeed(s);
    const int n = Random(32);
    if (n >= lo && n <= hi) return s;
  }
  return 0;
}

TEST(ItemRobot, TheGiftIsDrawnOnTheThrowsSecondTick) {
  struct Case {
    const char* what;
    int lo, hi;
    std::function<bool(TItem*)> is;
    int heroX, robotX;  // the robot faces the hero
  };
  const Case cases[] = {
      {"0-11: big health", 0, 11, [](TItem* i) { return dynamic_cast<THPBig*>(i) != nullptr; }, 60, 100},
      {"12-22: big weapon", 12, 22, [](TItem* i) { return dynamic_cast<TWPBig*>(i) != nullptr; }, 140, 100},
      {"23-26: a life", 23, 26, [](TItem* i) { return dynamic_cast<TOneUp*>(i) != nullptr; }, 60, 100},
      {"27-28: an energy tank", 27, 28, [](TItem* i) { return dynamic_cast<TLifpot*>(i) != nullptr; }, 60, 100},
      {"29-30: a weapon tank", 29, 30, [](TItem* i) { return dynamic_cast<TAmpot*>(i) != nullptr; }, 140, 100},
      {"31: the super tank", 31, 31, [](TItem* i) { return dynamic_cast<TOmnipot*>(i) != nullptr; }, 60, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Thrower p;
    TGame& g = p.g();
    TTomko* robot = p.Ready(c.heroX, c.robotX);
    const uint8_t dir = c.heroX < c.robotX ? 1 : 0;
    ASSERT_EQ(robot->FDir, dir);
    ASSERT_EQ(robot->FAnimIndex, TTomko::ThrowEntry);
    ASSERT_EQ(robot->FAnimTick, 1);
    EXPECT_FALSE(g.FHelperItem);
    const uint32_t seed = SeedFor(c.lo, c.hi);
    ASSERT_NE(seed, 0u);
    RandSeed(seed);
    p.Pass();
    TItem* gift = g.FHelperItem;
    ASSERT_TRUE(gift);
    EXPECT_TRUE(c.is(gift));
    EXPECT_EQ(g.FEnemyAttacks->Count(), 1);
    EXPECT_EQ(gift->FKind, ikDropped);
    EXPECT_EQ(gift->FSlot, -1);
    EXPECT_EQ(gift->FX, dir == 0 ? robot->FX + 8 : robot->FX);
    // Thrown up at -15 quarter pixels; its own fall step ran once in the same tick.
    EXPECT_EQ(gift->FSpeedY, -14);
    EXPECT_DOUBLE_EQ(gift->FExactY, robot->FY - 15 / 4.0);
    EXPECT_EQ(robot->FThrowDir, dir);
    EXPECT_EQ(robot->FAnimLoops, 1);
  }
}

// Standing on top of the fixture's wall (column 30, rows 9-11, top at Y 144) the hero has the
// robot below him on one side; the gift drifts toward him into the wall's side.
TEST(ItemRobot, TheGiftNeverBlinksOutAndDriftsUntilAWallStopsIt) {
  struct Case {
    const char* what;
    int robotX;
    uint8_t dir;
    int stopX;  // where the wall stops it
  };
  const Case cases[] = {
      {"drifting right", 430, 0, 480 - 16},
      {"drifting left", 510, 1, 496},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroWorld w;
    TGame& g = w.g();
    g.FEnemies->Clear();
    g.FEnemyAttacks->Clear();
    w.Place(470, 144 - 31, hsStand);
    TRef<TTomko> robot(g.FEnemies->Make<TTomko>(&g, c.robotX, 161, uint8_t{0}, g.FVoltaro));
    w.Tick(2 + kOpenToThrow);
    TRef<TItem> gift(g.FHelperItem.Get());
    ASSERT_TRUE(gift);
    ASSERT_EQ(robot->FThrowDir, c.dir);
    double x = gift->FExactX;
    bool stopped = false;
    for (int t = 0; t < 400; ++t) {
      w.Tick();
      ASSERT_TRUE(gift) << t;
      EXPECT_EQ(gift->FCounter, 99);  // held at 100 before its own count
      if (gift->FFalling != 0 && !stopped) {
        const double step = gift->FExactX - x;
        if (gift->FX == c.stopX) {
          stopped = true;
        } else {
          EXPECT_NEAR(step, c.dir == 0 ? 1.2 : -1.2, 1e-9) << t;
        }
      }
      x = gift->FExactX;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(gift->FX, c.stopX);
    EXPECT_EQ(gift->FFalling, 0);
    EXPECT_EQ(gift->FY, 176);  // landed
    EXPECT_EQ(g.FHelperReady, 1);  // the gift still waits
  }
}

TEST(ItemRobot, OnceTheGiftIsTakenItFliesOffAndStaysAwayTillARestart) {
  Thrower p;
  TGame& g = p.g();
  TRef<TTomko> robot(p.Ready(60, 100));
  p.Pass();
  TRef<TItem> gift(g.FHelperItem.Get());
  ASSERT_TRUE(gift);
  // It drifts into the hero (40 px off), who takes it on the way.
  int t = 0;
  for (; t < 60 && gift; ++t) {
    EXPECT_EQ(gift->FFalling, 1);
    p.Pass();
  }
  EXPECT_FALSE(gift);
  EXPECT_LT(t, 30);
  EXPECT_FALSE(g.FHelperItem);
  EXPECT_EQ(g.FHelperReady, 1);
  p.Pass();  // the robot's next action sees it gone
  EXPECT_EQ(g.FHelperReady, 0);
  // It closes and flies off: 6 px a tick up to one screen above the camera's top limit.
  for (int i = 0; i < 200 && robot->FAnimIndex != TTomko::FlyOff; ++i) p.Pass();
  ASSERT_EQ(robot->FAnimIndex, TTomko::FlyOff);
  const int y = robot->FY;
  p.Pass();
  EXPECT_EQ(robot->FY, y - 6);
  p.Pass(100);
  EXPECT_LE(robot->FY, g.FCamera->Top - 224);
  EXPECT_GT(robot->FY, g.FCamera->Top - 224 - 6);
  EXPECT_EQ(robot->FActive, 1);  // it never goes to sleep
  // In a section entered again a new robot stays asleep ...
  g.ChangeScene(0, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  TRef<TTomko> next(Robot(g));
  ASSERT_TRUE(next);
  p.Pass(30);
  EXPECT_EQ(next->FActive, 0);
  // ... until a restart lets it come again.
  p.hero().Die();
  for (int i = 0; i < 600 && g.FRestart == 0; ++i) p.Pass();
  EXPECT_EQ(g.FHelperReady, 1);
  p.Pass(20);
  TTomko* again = Robot(g);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->FActive, 1);
}

TEST(ItemRobot, AGiftClearedAwayWithItsListIsForgotten) {
  Thrower p;
  TGame& g = p.g();
  TRef<TTomko> robot(p.Ready(60, 100));
  p.Pass();
  ASSERT_TRUE(g.FHelperItem);
  // A boss's defeat clears the enemy attacks; no IsGone sees the gift go.
  g.FEnemyAttacks->Clear();
  EXPECT_FALSE(g.FHelperItem);
  p.Pass(3);
  ASSERT_TRUE(robot);
  EXPECT_EQ(g.FHelperReady, 0);
  EXPECT_EQ(robot->FAnimIndex, TTomko::ThrowEntry);
}

}  // namespace
}  // namespace vqx
