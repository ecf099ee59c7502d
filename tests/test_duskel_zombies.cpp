// The zombies in their four appearances, the setter that brings them back, and their
// effects, placed by spawn lines in the placeholder castle and driven through the stage tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemies/duskel/zombies.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "tests/test_duskel.h"

namespace vqx {
namespace {

using test::DuskelPlay;
using test::kBandFloorY;

constexpr int kBandHeroY = kBandFloorY - 31;

// Section 3, on the fifth screen row: the hero at x 1800, the view from 1750.
struct BandPlay : DuskelPlay {
  explicit BandPlay(double heroX = 1800, int camX = 1750) : DuskelPlay(3, heroX, kBandHeroY, camX, 896) {}
};

// Section 2's lower ground: the hero on the floor of columns 64-74 (top y 1024).
struct GroundPlay : DuskelPlay {
  explicit GroundPlay(double heroX = 1050) : DuskelPlay(2, heroX, 1024 - 31, 900, 896) {}
};

// ---- The dormant zombie ----

// At (1888, 1024) it sinks onto the floor: its feet (y + 44) on 1088.
TEST(Zombie, DormantItTurnsShotsAwayUntilTheHeroComesNearThenHopsOutAndWalks) {
  BandPlay p;
  auto* z = p.Spawn<TZombie>("zombie,118,64,normal");
  EXPECT_EQ(z->FY, 1044);
  EXPECT_EQ(z->FMode, TZombie::mDormant);
  p.Pass();
  ASSERT_EQ(z->FActive, 1);
  EXPECT_EQ(z->FAnimIndex, TZombie::eRisen);
  auto* turned = p.Shoot(1900, 1060, wkBuster);
  p.Pass();
  EXPECT_EQ(turned->Reflected, 1);
  p.Pass(29);
  EXPECT_EQ(z->FHP, 40);
  EXPECT_EQ(z->FAnimIndex, TZombie::eRisen) << "the hero is far";
  p.g().FHeroAttacks->Remove(turned);
  // Middles 48 px apart: it stirs.
  p.Stand(1912 - 16 - 49);
  p.Pass();
  EXPECT_EQ(z->FAnimIndex, TZombie::eRisen);
  p.Stand(1912 - 16 - 48);
  p.Pass();
  EXPECT_EQ(z->FAnimIndex, TZombie::eWake);
  p.Stand(1800);
  // Entries 5 and 6 take 20 ticks; on entering 7 "armreturn"; on tick 9 of entry 9 the hop.
  p.Pass(20);
  EXPECT_EQ(z->FAnimIndex, TZombie::eArm);
  EXPECT_EQ(p.Plays("armreturn"), 1);
  p.Pass(30 + 10 + 8);
  EXPECT_EQ(z->FAnimIndex, TZombie::eHop);
  EXPECT_EQ(z->FMarkShown, 0);
  p.Pass();
  EXPECT_EQ(z->FMarkShown, 1);
  EXPECT_EQ(z->FSpeedY, -12);
  EXPECT_TRUE(z->FDamageBox == z->FTouchBox);
  EXPECT_FALSE(RectIsSet(z->FGuardBox));
  // Up and down again onto the floor, 10 ticks there, then it walks toward the hero.
  int landed = 0;
  for (int i = 1; i <= 40 && !landed; ++i) {
    p.Pass();
    if (z->FAnimIndex == TZombie::eLanded) landed = i;
  }
  ASSERT_NE(landed, 0);
  EXPECT_EQ(z->FY, 1044);
  p.Pass(10);
  EXPECT_EQ(z->FWalking, 1);
  EXPECT_EQ(z->FAnimIndex, TZombie::eWalk);
  EXPECT_EQ(z->FDir, 1);
  const double x0 = z->FExactX;
  p.Pass();
  EXPECT_NEAR(x0 - z->FExactX, z->FFast ? 1.1 : 0.7, 1e-9);
  // Once it walks its mark blinks at its rising place, and goes for good after 30 ticks.
  p.Pass(40);
  EXPECT_EQ(z->FMarkShown, 0);
}

// Two buster hits take it to half its HP (40): its head comes off, flying when it walks.
TEST(Zombie, AtHalfItsHPItLosesItsHeadWhichFliesOffOnlyOnceItWalks) {
  for (bool walking : {false, true}) {
    SCOPED_TRACE(walking ? "walking" : "dormant, hopping out");
    BandPlay p;
    auto* z = p.Spawn<TZombie>("zombie,118,64,normal");
    p.Pass();
    p.Stand(1870);
    p.Pass(walking ? 140 : 70);
    ASSERT_EQ(z->FWalking, walking ? 1 : 0);
    ASSERT_TRUE(RectIsSet(z->FDamageBox));
    p.hero().FInvulTimer = 500;
    for (int hit = 1; hit <= 2; ++hit) {
      p.Shoot(z->FX + 20, z->FY + 20, wkBuster);
      p.Pass();
      p.g().FHeroAttacks->Clear();
      EXPECT_EQ(z->FHP, 40 - 10 * hit);
      EXPECT_EQ(z->FHasHead, hit < 2 ? 1 : 0);
    }
    auto* head = p.FirstOf<TFlyHead>(*p.g().FEffects);
    EXPECT_EQ(head != nullptr, walking);
    if (head) {
      // The hero stands right of it: the head flies left, 2.5 px a tick.
      EXPECT_EQ(head->FFlyLeft, 1);
      const double x = head->FExactX;
      p.Pass();
      EXPECT_NEAR(head->FExactX - x, -2.5, 1e-9);
    }
    // Two more hits destroy it.
    for (int hit = 3; hit <= 4; ++hit) {
      p.Shoot(z->FX + 20, z->FY + 20, wkBuster);
      p.Pass();
      p.g().FHeroAttacks->Clear();
    }
    EXPECT_EQ(z->FActive, 0);
    EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
  }
}

// The pixels of one colour of the frame buffer within a rectangle of the view.
int ColourIn(TGame& g, int x0, int y0, int w, int h, int colour) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y0 + h, 224); ++y)
    for (int x = std::max(x0, 0); x < std::min(x0 + w, 256); ++x)
      if (g.FFrameBuffer[static_cast<size_t>(y * 256 + x)] == colour) ++n;
  return n;
}

// A walking zombie is drawn in up to three cells of its sheet: its frame, the head (frame +
// 12) and the hand (frame + 24); the mark of its rising place blinks at its spawn point.
TEST(Zombie, DrawsItsHeadAndHandOverItsFrameAndItsMarkWhereItRose) {
  BandPlay p;
  TGame& g = p.g();
  auto* z = p.Spawn<TZombie>("zombie,118,64,normal");
  p.Pass();
  z->StartWalking();
  z->FMarkShown = 1;
  constexpr int kHead = 48 + 6, kHand = 16 + 6, kMark = 16 + 7;  // the placeholder sheet's colours
  auto here = [&](int colour) { return ColourIn(g, z->FX - p.cam().X, z->FY - p.cam().Y, 48, 48, colour); };
  auto mark = [&] { return ColourIn(g, z->FSpawnX - p.cam().X, z->FSpawnY - p.cam().Y, 48, 48, kMark); };
  p.Pass();  // its walking tick 1: the mark shows
  EXPECT_GT(here(kHead), 20);
  const int hand = here(kHand);
  EXPECT_GT(mark(), 20);
  p.Pass();
  p.Pass();  // tick 3: the mark is off
  EXPECT_EQ(mark(), 0);
  z->FHasHead = 0;
  p.Pass();
  EXPECT_EQ(here(kHead), 0);
  z->FHasHand = 0;
  p.Pass();
  EXPECT_EQ(here(kHand), hand - 12 * 4) << "the hand is 12 x 4";
}

// ---- Walking ----

// A walking zombie facing left toward a bump (columns 150-151, one tile high) on the band's
// floor.
TEST(Zombie, AWallWithTheHeroBeyondItEndsItOtherwiseItTurns) {
  for (bool beyond : {true, false}) {
    SCOPED_TRACE(beyond ? "hero beyond the wall" : "hero on its side");
    BandPlay p(2300, 2300);
    auto* z = p.Spawn<TZombie>("zombie,153,64,normal");
    p.Pass();
    z->StartWalking();
    z->FFast = 0;
    ASSERT_EQ(z->FDir, 1);
    if (!beyond) p.Stand(2520);
    int stopped = 0;
    for (int i = 1; i <= 60 && !stopped; ++i) {
      p.Pass();
      if (z->FCollapsed != 0 || z->FDir == 0) stopped = i;
    }
    ASSERT_NE(stopped, 0);
    // Snapped against the bump: x + 15 just right of column 151.
    EXPECT_EQ(z->FX, 152 * 16 - 15);
    EXPECT_EQ(z->FCollapsed, beyond ? 1 : 0);
    EXPECT_EQ(z->FDir, beyond ? 1 : 0);
  }
}

TEST(Zombie, ItCollapsesAtRandomOnlyAfter239TicksAndGoesIdle90TicksAfterItsLastFrame) {
  RandSeed(12345);
  BandPlay p;
  auto* z = p.Spawn<TZombie>("zombie,118,64,normal");
  p.Pass();
  z->StartWalking();
  int collapsed = 0;
  for (int i = 1; i <= 800 && !collapsed; ++i) {
    p.Stand(z->FX + 200);  // the view and the hero go with it
    p.cam().SetX(z->FX - 100);
    p.Pass();
    if (z->FCollapsed) collapsed = i;
  }
  ASSERT_NE(collapsed, 0);
  EXPECT_GT(collapsed, 239);
  EXPECT_EQ(z->FAnimIndex, TZombie::eCollapse);
  EXPECT_FALSE(RectIsSet(z->FTouchBox));
  EXPECT_FALSE(RectIsSet(z->FDamageBox));
  // The collapse takes 50 ticks to its last frame; 90 ticks there and it is idle.
  p.Pass(49);
  EXPECT_EQ(z->FAnimIndex, TZombie::eCollapsed);
  p.Pass(89);
  EXPECT_EQ(z->FActive, 1);
  p.Pass();
  EXPECT_EQ(z->FActive, 0);
  EXPECT_EQ(z->FSpawnState, 0);
  // Idle, it never comes back by the camera: that is the setter's work.
  p.cam().SetX(2900);
  p.Pass(3);
  p.cam().SetX(2900 - 600);
  p.Pass(3);
  EXPECT_EQ(z->FActive, 0);
}

// A head or hand that falls off lands on the floor under it, blinks, and is gone after 90 ticks.
TEST(ZombieParts, FallOntoTheFloorBlinkAndGoAfter90Ticks) {
  struct Case {
    const char* part;
    uint8_t dir;
    int landY;  // y + its probe's height on the floor top 1088
  };
  const Case cases[] = {{"head", 0, 1088 - 31}, {"head", 1, 1088 - 31}, {"hand", 0, 1088 - 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + (c.dir ? " facing left" : " facing right"));
    BandPlay p;
    auto* part = new TZombieParts(&p.g(), 1700, 1000, c.dir, c.part);
    p.g().AddEffect(part);
    const TRef<TZombieParts> live(part);
    p.Pass(40);
    ASSERT_TRUE(live);
    EXPECT_EQ(part->FY, c.landY);
    EXPECT_EQ(part->FLanded, 1);
    p.Pass(49);
    EXPECT_TRUE(live);
    p.Pass();
    EXPECT_FALSE(live);
  }
}

// A flying head: it bounces off its first landing and bursts at its second.
TEST(FlyHead, BouncesOnceAndBurstsAtItsSecondLandingOrAtAWall) {
  BandPlay p;
  auto* head = new TFlyHead(&p.g(), 1700, 1040, 0, 0);
  p.g().AddEffect(head);
  const TRef<TFlyHead> live(head);
  int first = 0;
  for (int i = 1; i <= 100 && live && !first; ++i) {
    p.Pass();
    if (live && head->FLandings == 1) first = i;
  }
  ASSERT_NE(first, 0);
  EXPECT_EQ(head->FY, 1088 - 31);
  EXPECT_EQ(head->FSpeedY, -12);
  for (int i = 0; i < 100 && live; ++i) p.Pass();
  EXPECT_FALSE(live);
  EXPECT_EQ(p.Plays("explosion"), 1);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
  // Flying left into the bump at columns 150-151 it bursts there.
  BandPlay q(2300, 2300);
  auto* wall = new TFlyHead(&q.g(), 2440, 1040, 1, 1);
  q.g().AddEffect(wall);
  const TRef<TFlyHead> alive(wall);
  int burst = 0;
  for (int i = 1; i <= 40 && !burst; ++i) {
    q.Pass();
    if (!alive) burst = i;
  }
  ASSERT_NE(burst, 0);
  // x + 13 reaches column 151 (x 2431) once x is below 2419: after 9 steps of 2.5 px.
  EXPECT_EQ(burst, 9);
}

// ---- Ground, robot and elevator ----

// The setter's first placement brings a ground zombie up at a point near the hero.
TEST(Zombie, FromTheGroundItRisesInAPuffOfEarthWithItsSound) {
  RandSeed(1);
  GroundPlay p;
  p.Spawn<TZombieSetter>("zombiesetter,0,0");
  auto* z = p.Spawn<TZombie>("zombie,65,61,ground");
  ASSERT_EQ(z->FMode, TZombie::mGround);
  EXPECT_EQ(z->FActive, 0);
  // Points 2, 3 and 4 are the hero's: wait for a ground one.
  int placed = 0;
  for (int i = 1; i <= 600 && !placed; ++i) {
    p.Pass();
    if (z->FActive == 1) placed = i;
  }
  ASSERT_NE(placed, 0);
  ASSERT_EQ(z->FMode, TZombie::mGround);
  EXPECT_EQ(z->FAnimIndex, TZombie::eRise);
  EXPECT_EQ(z->FY % 16, 16 - 44 % 16) << "its feet on a floor top";
  // Puffs every third tick while it rises; "dcrasher" on channel 4 on tick 1 of entry 0.
  int puffs = 0;
  for (int i = 0; i < 39; ++i) {
    p.Pass();
    for (TZombieKemuri* k : p.g().FEffects->OfType<TZombieKemuri>()) {
      if (k->FAnimIndex == 0 && k->FAnimTick == 1) ++puffs;  // made this tick
      EXPECT_GE(k->FX, z->FX);
      EXPECT_LT(k->FX, z->FX + 32);
      EXPECT_EQ(k->FY, z->FY + 40);
    }
    if (i == 0) {
      EXPECT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "dcrasher");
    }
    EXPECT_FALSE(RectIsSet(z->FTouchBox)) << "harmless while it rises";
  }
  EXPECT_EQ(puffs, 13);
  // Risen (entry 4): boxes on, the sound stopped; ten ticks later it stirs.
  for (int i = 0; i < 10 && z->FAnimIndex != TZombie::eRisen; ++i) p.Pass();
  ASSERT_EQ(z->FAnimIndex, TZombie::eRisen);
  p.Pass();
  EXPECT_TRUE(z->FTouchBox == z->FSavedBoxes.Touch);
  EXPECT_TRUE(z->FGuardBox == z->FSavedBoxes.Touch);
  EXPECT_GE(p.Events("se stop\t4"), 1);
  p.Pass(9);
  EXPECT_EQ(z->FAnimIndex, TZombie::eWake);
}

// A robot-mode zombie climbs 16 px up out of the wreck drawn under it, then jumps down.
TEST(Zombie, OutOfTheRobotItClimbsSixteenPixelsThenJumpsDown) {
  GroundPlay p(960);
  auto* z = p.Spawn<TZombie>("zombie,59,61,robot");
  ASSERT_EQ(z->FMode, TZombie::mRobot);
  EXPECT_EQ(z->FSpawnY, 976);
  EXPECT_EQ(z->FY, 992);
  EXPECT_EQ(z->FAnimIndex, TZombie::eClimb);
  z->Respawn();
  z->FActive = 1;
  z->SetMode("robot", 0);
  std::vector<int> ys;
  for (int i = 0; i < 20; ++i) {
    p.Pass();
    ys.push_back(z->FY);
  }
  EXPECT_EQ(ys.front(), 991);
  EXPECT_EQ(ys[15], 976);
  EXPECT_EQ(ys.back(), 976);
  // The wreck: 80 x 32 under the zombie's place.
  const int sx = z->FSpawnX - p.cam().X, sy = z->FSpawnY + 32 - p.cam().Y;
  int wreck = 0;
  for (int y = sy; y < sy + 32; ++y)
    for (int x = sx; x < sx + 80; ++x)
      if (p.g().FFrameBuffer[static_cast<size_t>(y * 256 + x)] == 16 + 8) ++wreck;
  EXPECT_GT(wreck, 100);
  // On the entry's last tick: the jump, harmful and open to shots.
  p.Pass(20);
  EXPECT_EQ(z->FAnimIndex, TZombie::eAir);
  EXPECT_TRUE(z->FTouchBox == z->FSavedBoxes.Touch);
  EXPECT_TRUE(z->FDamageBox == z->FSavedBoxes.Touch);
  int landed = 0;
  for (int i = 1; i <= 60 && !landed; ++i) {
    p.Pass();
    if (z->FAnimIndex == TZombie::eLanded) landed = i;
  }
  ASSERT_NE(landed, 0);
  EXPECT_EQ(z->FY + 44, 1056) << "on the floor under the wreck";
}

// "elevator" zombies are active from their creation at door 0 (x 3880); door 0 sends them
// drifting right as they drop, door 2 left.
TEST(Zombie, OutOfAnElevatorDoorItClimbsBehindItsWindowAndDriftsAwayFromTheDoor) {
  DuskelPlay p(5, 3600, kBandHeroY, 3700, 896);
  auto* z = p.Spawn<TZombie>("zombie,0,63,elevator");
  EXPECT_EQ(z->FMode, TZombie::mElevator);
  EXPECT_EQ(z->FActive, 1);
  EXPECT_EQ(z->FX, 3880);
  EXPECT_EQ(z->FY, 1008 + 16);
  EXPECT_EQ(z->FSpawnX, 3880);
  p.Pass();
  // Its window, 32 x 64, at (x + 8, its spawn y), drawn over the climb.
  int window = 0;
  const int wx = 3888 - p.cam().X, wy = 1008 - p.cam().Y;
  for (int y = wy; y < wy + 64 && y < 224; ++y)
    for (int x = wx; x < wx + 32; ++x)
      if (p.g().FFrameBuffer[static_cast<size_t>(y * 256 + x)] == 48 + 12) ++window;
  EXPECT_GT(window, 40);
  p.Pass(39);
  ASSERT_EQ(z->FAnimIndex, TZombie::eAir);
  const double x0 = z->FExactX;
  p.Pass(5);
  EXPECT_NEAR(z->FExactX - x0, 5 * 0.4, 1e-9);
  // The other doors: door 2 at x 4008 drifts left, doors 1 and 3 at 3944 stay.
  for (int door : {1, 2, 3}) {
    SCOPED_TRACE(door);
    z->Respawn();
    z->FSpawnY = 1008;
    z->SetMode("elevator", door);
    EXPECT_EQ(z->FX, door == 2 ? 4008 : 3944);
    p.cam().SetX(3800);
    p.Pass(40);
    ASSERT_EQ(z->FAnimIndex, TZombie::eAir);
    const double x = z->FExactX;
    p.Pass(5);
    EXPECT_NEAR(z->FExactX - x, door == 2 ? -2.0 : 0.0, 1e-9);
  }
}

// Door 1 opens in the back layer as its zombie jumps: the chips of columns 247 and 248, rows
// 75-78, become those of columns 256 and 257.
TEST(Zombie, TheSecondDoorOpensItsBackChipsWhenItsZombieComesOut) {
  DuskelPlay p(5, 3600, kBandHeroY, 3700, 896);
  auto* z = p.Spawn<TZombie>("zombie,0,63,elevator");
  TGame& g = p.g();
  const uint16_t shut = g.BackChip(247, 75), open = g.BackChip(256, 75);
  ASSERT_NE(shut, open);
  z->Respawn();
  z->FSpawnY = 1008;
  z->SetMode("elevator", 1);
  p.Pass(39);
  EXPECT_EQ(g.BackChip(247, 75), shut);
  const int sounds = p.Plays("chargeshot");
  p.Pass();
  for (int row = 75; row <= 78; ++row) {
    EXPECT_EQ(g.BackChip(247, row), g.BackChip(256, row)) << row;
    EXPECT_EQ(g.BackChip(248, row), g.BackChip(257, row)) << row;
  }
  EXPECT_EQ(g.BackChip(247, 74), g.BackChip(247, 74)) << "rows 75-78 only";
  EXPECT_EQ(p.Plays("chargeshot"), sounds + 1);
}

// ---- The setter ----

// The points' x: 880, 944, 976, 1040, 1136, 1216, 1232, 1344, 1392.
TEST(ZombieSetter, EverySixtyTicksItRaisesAnIdleZombieAtOneOfTheThreePointsNearestTheHero) {
  struct Case {
    double heroX;
    std::set<int> points;
  };
  const Case cases[] = {
      {800, {0, 1}},      // left of point 0
      {1050, {2, 3, 4}},  // points 3 (at 1040), 2 and 4
      {1000, {1, 2, 3}},  // 976 <= x <= 1040 + 48: point 2
      {1450, {7, 8}},     // right of point 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroX);
    RandSeed(7);
    GroundPlay p;
    p.Stand(c.heroX, 100);
    p.hero().FControl = 0;
    auto* setter = p.Spawn<TZombieSetter>("zombiesetter,0,0");
    std::vector<TZombie*> zombies;
    for (int i = 0; i < 12; ++i) zombies.push_back(p.Spawn<TZombie>("zombie,55,65,ground"));
    std::vector<int> used, at;
    for (int t = 1; t <= 1200; ++t) {
      p.Pass();
      // One zombie at a time: each one is put back to sleep at once.
      for (TZombie* z : zombies)
        if (z->FActive == 1) {
          z->FActive = 0;
          used.push_back(setter->FLastPoint);
          at.push_back(t);
        }
    }
    ASSERT_GE(used.size(), 5u);
    EXPECT_EQ(at[0], 1) << "it acts on its first tick";
    for (size_t i = 0; i < used.size(); ++i) {
      EXPECT_TRUE(c.points.count(used[i])) << "point " << used[i];
      if (i > 0) {
        EXPECT_NE(used[i], used[i - 1]) << "never twice in a row";
        EXPECT_EQ((at[i] - at[i - 1]) % 60, 0) << "only every 60 ticks";
      }
    }
    std::set<int> seen(used.begin(), used.end());
    EXPECT_EQ(seen, c.points);
  }
}

TEST(ZombieSetter, WithThreeEnemiesActiveItPlacesNothingAndItTakesTheFirstIdleZombie) {
  RandSeed(3);
  GroundPlay p;
  p.Spawn<TZombieSetter>("zombiesetter,0,0");
  auto* a = p.Spawn<TZombie>("zombie,55,65,ground");
  auto* b = p.Spawn<TZombie>("zombie,55,65,ground");
  auto* c = p.Spawn<TZombie>("zombie,55,65,ground");
  p.Pass();
  EXPECT_EQ(a->FActive, 1) << "the first idle zombie goes first";
  EXPECT_EQ(b->FActive, 0);
  EXPECT_EQ(c->FActive, 0);
  int active = 0;
  for (int t = 1; t <= 600; ++t) {
    p.Stand(1050, 1024 - 31);
    p.hero().FInvulTimer = 100;
    p.Pass();
    int n = 0;
    for (TZombie* z : {a, b, c}) n += z->FActive == 1 && z->FCollapsed == 0;
    active = std::max(active, n);
    EXPECT_LE(n, 2) << "the setter and two zombies are three";
  }
  EXPECT_EQ(active, 2);
}

}  // namespace
}  // namespace vqx
