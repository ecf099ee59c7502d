// The hero's movement through the real stage tick, played by the keys: the walk with its slow
// first step, the jump and its cut, the slide, the ladder, ice momentum, landing into a walk,
// the stopping pose of the heavy weapons, and StopActions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sound.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroMapLayout;
using test::HeroWorld;
using test::kStandY;

constexpr int VK_Z = 90;

TEST(HeroMove, WalkStartsWithSevenSlowSteps) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  w.Key(VK_RIGHT, true);
  w.Tick(7);
  EXPECT_EQ(h.FState, hsWalk);
  EXPECT_NEAR(h.FExactX, 64 + 7 * 0.2, 1e-6);
  w.Tick(10);
  EXPECT_NEAR(h.FExactX, 64 + 7 * 0.2 + 10 * 1.4, 1e-6);
  w.Key(VK_RIGHT, false);
  w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FStepSpeed, 0);
  // Walking left.
  w.Key(VK_LEFT, true);
  w.Tick(8);
  w.Key(VK_LEFT, false);
  EXPECT_EQ(h.FDir, 1);
  EXPECT_NEAR(h.FExactX, 64 + 7 * 0.2 + 10 * 1.4 - 7 * 0.2 - 1.4, 1e-6);
}

TEST(HeroMove, JumpHeightAndTheJumpCut) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  w.Key(VK_Z, true);
  w.Tick();
  EXPECT_EQ(h.FState, hsAir);
  EXPECT_EQ(h.FY, kStandY);  // 5 px down into the air cell, then 5 px up
  EXPECT_EQ(h.FSpeedY, -19);
  int top = h.FY, ticks = 1;
  while (h.FState == hsAir && ticks < 200) {
    w.Tick();
    top = std::min(top, h.FY);
    ++ticks;
  }
  w.Key(VK_Z, false);
  EXPECT_EQ(top, 113);  // 166 - (20 + 19 + ... + 1) / 4 = 113.5
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, kStandY);
  EXPECT_EQ(h.FAnimFrames[0], 16);  // the landing pose
  EXPECT_EQ(w.g().FSE->FChannelKeys[1], "tyakuti");

  // Letting go of Jump while rising stops the rise.
  w.Tick(5);
  w.Tap(VK_Z);
  w.Tick();
  EXPECT_EQ(h.FSpeedY, 0);
  top = h.FY;
  for (int i = 0; i < 40 && h.FState == hsAir; ++i) {
    w.Tick();
    top = std::min(top, h.FY);
  }
  EXPECT_GE(top, kStandY - 6);
}

TEST(HeroMove, SlideRuns26TicksAt2Point5) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  w.Key(VK_DOWN, true);
  w.Tap(VK_Z);
  EXPECT_EQ(h.FState, hsSlide);
  EXPECT_EQ(h.FTouchBox, (TRect{6, 16, 24, 30}));
  w.Tick(25);
  EXPECT_EQ(h.FState, hsSlide);
  w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_NEAR(h.FExactX, 64 + 26 * 2.5, 1e-6);
  w.Key(VK_DOWN, false);
}

TEST(HeroMove, SlideUnderACeilingGoesOnAndTurnsAbout) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  const int x0 = HeroMapLayout::CeilingX - 40;
  w.Place(x0, kStandY, hsStand);
  w.Key(VK_DOWN, true);
  w.Tap(VK_Z);
  w.Key(VK_DOWN, false);
  w.Tick(40);
  EXPECT_EQ(h.FState, hsSlide);  // the timer is out, but there is no room to stand
  EXPECT_GT(h.FX, HeroMapLayout::CeilingX);
  const int x = h.FX;
  w.Key(VK_LEFT, true);  // against the slide: under the ceiling it turns about
  w.Tick();
  w.Key(VK_LEFT, false);
  EXPECT_EQ(h.FState, hsSlide);
  EXPECT_EQ(h.FSlideDir, 1);
  EXPECT_EQ(h.FDir, 1);
  w.Tick(3);
  EXPECT_LT(h.FX, x);
  // Out in the open he stands up at once.
  for (int i = 0; i < 100 && h.FState == hsSlide; ++i) w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_LT(h.FX + 10, HeroMapLayout::CeilingX);
}

TEST(HeroMove, LadderUpOntoThePlatformAndDownAgain) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(HeroMapLayout::LadderX - 14, kStandY, hsStand);
  w.Key(VK_UP, true);
  w.Tick();
  EXPECT_EQ(h.FState, hsLadder);
  EXPECT_EQ(h.FX, HeroMapLayout::LadderX - 8);
  EXPECT_NEAR(h.FExactY, kStandY - 1 - 1.3, 1e-6);
  for (int i = 0; i < 120 && h.FState == hsLadder; ++i) w.Tick();
  w.Key(VK_UP, false);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, 96 - 31);  // on the ladder's top

  w.Key(VK_DOWN, true);
  w.Tick();
  EXPECT_EQ(h.FState, hsLadder);
  for (int i = 0; i < 120 && h.FState == hsLadder; ++i) w.Tick();
  w.Key(VK_DOWN, false);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, kStandY);

  // Jump lets go.
  w.Key(VK_UP, true);
  w.Tick(10);
  w.Key(VK_UP, false);
  ASSERT_EQ(h.FState, hsLadder);
  w.Tap(VK_Z);
  EXPECT_EQ(h.FState, hsAir);
}

TEST(HeroMove, IceMomentum) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  const int x0 = HeroMapLayout::IceX + 20;
  w.Place(x0, kStandY, hsStand);
  w.Key(VK_RIGHT, true);
  w.Tick(40);
  EXPECT_EQ(h.FSpeedX, 30);
  w.Key(VK_RIGHT, false);
  const double x1 = h.FExactX;
  w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_NEAR(h.FExactX, x1 + 1.4, 1e-6);  // glides on
  w.Tick(40);
  EXPECT_EQ(h.FSpeedX, 0);
  EXPECT_NEAR(h.FExactX, x1 + 1.4 / 30 * (30 * 31 / 2), 1e-6);  // steps of 30, 29, ... 1 units

  // A slide on ice has no momentum; it ends with both feet on ice gliding at full speed.
  w.Place(x0, kStandY, hsStand);
  w.Key(VK_DOWN, true);
  w.Tap(VK_Z);
  w.Key(VK_DOWN, false);
  w.Tick(10);
  EXPECT_EQ(h.FSpeedX, 0);
  for (int i = 0; i < 30 && h.FState == hsSlide; ++i) w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FSpeedX, 29);  // 30 from the slide's end, one step gone this tick
}

TEST(HeroMove, LandingWithADirectionHeldWalksOn) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(64, 150, hsAir, 8);
  w.Key(VK_RIGHT, true);
  for (int i = 0; i < 20 && h.FState == hsAir; ++i) w.Tick();
  w.Key(VK_RIGHT, false);
  EXPECT_EQ(h.FState, hsWalk);
  EXPECT_EQ(h.FY, kStandY);
}

TEST(HeroMove, HeavyWeaponsStopTheWalkWhileTheyFire) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  w.Key(VK_RIGHT, true);
  w.Tick(10);
  ASSERT_EQ(h.FState, hsWalk);
  h.FWeapon = 3;
  h.FShootTimer = 10;
  w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  const double x = h.FExactX;
  w.Tick(5);
  EXPECT_EQ(h.FExactX, x);  // standing while the pose runs
  w.Tick(10);
  EXPECT_EQ(h.FState, hsWalk);
  EXPECT_GT(h.FExactX, x);
  w.Key(VK_RIGHT, false);
  h.FWeapon = 0;
}

TEST(HeroMove, AdaptorAirDashOncePerJump) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(1420, kStandY, hsStand);
  h.FWeapon = 11;
  h.FAdaptorOn = 1;
  w.Tap(VK_Z);  // jump
  w.Tick(3);
  ASSERT_EQ(h.FState, hsAir);
  const double x = h.FExactX, y = h.FExactY;
  w.Tap(VK_Z);  // dash
  EXPECT_EQ(h.FJetTimer, 20);
  EXPECT_EQ(h.FJetAllowed, 0);
  EXPECT_EQ(g.FSE->FChannelKeys[1], "jet");
  w.Tick(20);
  EXPECT_EQ(h.FJetTimer, 0);
  EXPECT_NEAR(h.FExactX, x + 40, 1e-6);   // 2 px forward a tick
  EXPECT_NEAR(h.FExactY, y - 40, 1e-6);  // 2 px up a tick (the press tick's fall step is at speed 0)
  w.Tap(VK_Z);  // no second dash in the same jump
  EXPECT_EQ(h.FJetTimer, 0);
  for (int i = 0; i < 100 && h.FState == hsAir; ++i) w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FJetAllowed, 1);
  h.FWeapon = 0;
  h.FAdaptorOn = 0;
}

TEST(HeroMove, StopActionsTakesControlAndStopsHim) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  w.Key(VK_RIGHT, true);
  w.Tick(10);
  h.FCharge = 50;
  h.StopActions();
  EXPECT_EQ(h.FControl, 0);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FCharge, 0);
  const int x = h.FX;
  w.Tick(10);
  EXPECT_EQ(h.FX, x);
  w.Key(VK_RIGHT, false);
  h.FControl = 1;
}

}  // namespace
}  // namespace vqx
