// The placeholder scrap yard as the hero meets it on his way, through the real tick: the
// pool of section 4 clear of where the scroll from section 3 leaves him, the propeller ride
// of section 11 whose dropped blocks fall and ride in view, and the shafts of sections 16
// and 10 that carry him down into 9 and up into 14 alive and in view; at the shipped
// settings, the lava pools jumped on a first visit with the buster only, the route going on
// from either checkpoint, every exit and restart point leaving him standing unhurt with the
// view going on, and the lava falls above the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "enemies/scrapo/scrapo_lava.h"
#include "enemies/scrapo/scrapo_rides.h"
#include "engine/scenes.h"
#include "stage/hero.h"
#include "tests/layout_checks.h"
#include "tests/routes/route_player.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

using test::StagePlay;

constexpr int VK_RIGHT = 39;

// Holds Right until the section is `section` (at most `limit` passes); the passes used.
int WalkRightInto(StagePlay& p, int section, int limit) {
  p.rig.Key(VK_RIGHT, true);
  int n = 0;
  while (p.g().FSceneNo != section && n < limit) p.Pass(), ++n;
  p.rig.Key(VK_RIGHT, false);
  return n;
}

bool InView(const TCamera& cam, const TRealObj& o) {
  return cam.Y - o.FHeight < o.FY && o.FY < cam.Y + 224 && cam.X - o.FWidth < o.FX && o.FX < cam.X + 256;
}

TEST(ScrapoLayout, TheScrollFromSection3LeavesTheHeroClearOfSection4sPool) {
  StagePlay p;
  p.EnterPlaying("scrapo", 3);
  p.Stand(1500);
  p.ClearObjects();
  ASSERT_LT(WalkRightInto(p, 4, 200), 200);
  const THLava* pool = p.All<THLava>(*p.g().FEnemies).front();
  EXPECT_LT(p.hero().FX + 21, pool->FX) << "his feet short of the lava";
  p.Pass(30);
  EXPECT_NE(p.hero().FState, hsDead);
  EXPECT_EQ(p.hero().FInvulTimer, 0) << "untouched";
}

// Section 11 entered as on the way: off the ledge onto the start floor, where he waits a
// whole cycle of the platforms. The camera then stands low enough that every block of the
// dispenser falls in view: the blocks land on the platforms and keep in view on them, and no
// platform is left with a block's solid box but no block.
TEST(ScrapoLayout, ThePropellerBlocksFallInViewOntoThePlatformsAndRideThereInView) {
  StagePlay p(test::ContentDir(), "[Damage]\r\nEnemyATK=0\r\n");
  p.EnterPlaying("scrapo", 11);
  p.Stand(3340);
  p.rig.Key(VK_RIGHT, true);
  p.Pass(24);
  p.rig.Key(VK_RIGHT, false);
  TGame& g = p.g();
  const TCamera& cam = p.cam();
  int landed = 0;
  for (int t = 0; t < 2 * TPropDustGen::kCycle; ++t) {
    p.Pass();
    for (TPropDust* d : g.FEnemyAttacks->OfType<TPropDust>()) {
      if (d->FOnRide) {
        ++landed;
        EXPECT_TRUE(InView(cam, *d)) << "block at " << d->FX << "," << d->FY << " camera y " << cam.Y;
      }
    }
    for (TPropelleride* r : g.FEnemies->OfType<TPropelleride>())
      EXPECT_TRUE(r->FBlock.Get() || r->FSolidBox == r->FSavedBoxes.Solid) << "a bump at " << r->FX << " pass " << t;
    if (HasFailure()) break;
  }
  EXPECT_GT(landed, 0);
  EXPECT_NE(p.hero().FState, hsDead);
  EXPECT_EQ(p.hero().FY, 384 - 31) << "on the start floor";
  EXPECT_LT(cam.Y, 240) << "the drops at y 208 in view";
}

// From the lower level of section 11 into the shaft of 16, down into 9; from 9 into the
// shaft of 10, up into 14: each time the hero arrives standing in view, alive.
TEST(ScrapoLayout, TheShaftsCarryTheHeroDownIntoSection9AndUpIntoSection14Alive) {
  StagePlay p(test::ContentDir(), "[Damage]\r\nEnemyATK=0\r\n");
  p.EnterPlaying("scrapo", 11);
  p.Stand(3900, 833);
  p.cam().SetX(3800);
  p.cam().SetY(672);  // the camera on his screen row of the lower level
  p.Pass();
  ASSERT_EQ(p.cam().Right, 4352) << "the lower level reaches on";
  p.ClearObjects();
  ASSERT_LT(WalkRightInto(p, 9, 600), 600);
  p.Pass(2);
  EXPECT_NE(p.hero().FState, hsDead);
  EXPECT_EQ(p.hero().FY, 1729);
  EXPECT_TRUE(InView(p.cam(), p.hero()));
  p.ClearObjects();
  ASSERT_LT(WalkRightInto(p, 14, 600), 600);
  p.Pass(30);
  EXPECT_NE(p.hero().FState, hsDead);
  EXPECT_EQ(p.hero().FY, 833) << "landed on the floor of 14";
  EXPECT_TRUE(InView(p.cam(), p.hero()));
}

// The stage's route at the settings a player gets, from the stage select.
test::RoutePlayer ShippedPlayer(const std::string& progress, uint32_t seed) {
  return test::RoutePlayer(progress, seed, test::RouteDamage::Shipped);
}

// A first visit, before any boss is beaten: with the buster only, the hero runs up to the
// lava pools of sections 1 and 4 and jumps them, at the shipped settings, without a life lost.
TEST(ScrapoLayout, AHeroWithTheBusterOnlyJumpsTheLavaPoolsOfSections1And4) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    test::RoutePlayer p = ShippedPlayer("[Debug]\r\nGoSelect=1\r\n", seed);
    TGame& g = p.g();
    bool iced = false;
    p.watch = [&] {
      for (THLava* pool : g.FEnemies->OfType<THLava>()) iced = iced || pool->FMolten == 0;
    };
    const test::RouteRecord rec =
        p.PlayStageUntil(test::RouteNamed("scrapo"), [&] { return g.FScene == kSceneStage && g.FSceneNo == 5; });
    ASSERT_FALSE(g.FVoltaro->WeaponAvailable(1)) << "no ice cracker";
    EXPECT_EQ(g.FSceneNo, 5) << rec.where;
    EXPECT_EQ(rec.sections, (std::vector<int>{0, 1, 2, 3, 4})) << "on the way";
    EXPECT_TRUE(rec.losses.empty()) << ::testing::PrintToString(rec.losses) << "; " << rec.where;
    EXPECT_FALSE(iced) << "jumped, not iced over";
  }
}

// Lives lost on the way, as the enemies may take them at the shipped settings: from the
// restart (the stage's start before section 6, section 6 from there on) the route plays on
// into the boss room.
TEST(ScrapoLayout, FromARestartAtEitherCheckpointTheRoutePlaysOnIntoTheBossRoom) {
  const test::StageRoute& route = test::RouteNamed("scrapo");
  struct Case {
    int lostIn, restartIn;
  };
  for (const Case c : {Case{4, 0}, Case{11, 6}, Case{14, 6}}) {
    SCOPED_TRACE(c.lostIn);
    test::RoutePlayer p = ShippedPlayer(test::ProgressBefore(route), 1);
    TGame& g = p.g();
    int inSection = 0, restartedIn = -1;
    bool lost = false;
    p.watch = [&] {
      TVoltaro& h = *g.FVoltaro;
      inSection = g.FSceneNo == c.lostIn ? inSection + 1 : 0;
      if (!lost && inSection == 30) {
        h.TakeDamage(kHeroMaxHP, hkKnockBack, kWithKnockBack);
        lost = true;
      }
      if (lost && restartedIn < 0 && h.FState != hsDead && h.FControl) restartedIn = g.FSceneNo;
    };
    const test::RouteRecord rec = p.PlayStageUntil(route, [&] { return g.FScene == kSceneStage && g.FSceneNo == 15; });
    ASSERT_TRUE(lost) << rec.where;
    EXPECT_EQ(restartedIn, c.restartIn);
    EXPECT_EQ(g.FSceneNo, 15) << rec.where << "; sections " << ::testing::PrintToString(rec.sections);
    for (const auto& [cause, where] : rec.losses) EXPECT_EQ(cause, "hit") << where;
  }
}

constexpr int VK_JUMP = 90;

// Every exit as a player meets it: the hero walks into it from the section before (its own
// objects cleared away and its exits open, as after an elevator's ride), the view moving at
// most 16 px a pass except at the shafts' warps; where the new section leaves him he stands
// 60 passes with no keys, unhurt, unpushed, in the view, on a floor.
TEST(ScrapoLayout, EveryExitLeavesTheHeroStandingSafelyInTheNextSectionWithTheViewGoingOn) {
  struct Exit {
    int from, to;
    double x, y;        // where he sets out, on the floor of `from`
    bool warp = false;  // a shaft: the view is cut
  };
  const Exit exits[] = {{0, 1, 740, 161},          {1, 2, 990, 161},   {2, 3, 1250, 161},   {3, 4, 1500, 161},
                        {4, 5, 1760, 161},         {5, 12, 2020, 161}, {12, 8, 2270, 161},  {8, 6, 2530, 161},
                        {6, 7, 2790, 161},         {7, 13, 3040, 161}, {13, 11, 3300, 161}, {11, 9, 3940, 833, true},
                        {9, 14, 4560, 1729, true}, {14, 15, 4830, 833}};
  for (const Exit& e : exits) {
    SCOPED_TRACE(::testing::Message() << e.from << " to " << e.to);
    test::ShippedPlay p;
    p.EnterPlaying("scrapo", e.from);
    p.Stand(e.x, e.y);
    p.cam().CenterOn(static_cast<int>(e.x), static_cast<int>(e.y));
    p.cam().Clamp();
    p.Pass();  // the section's own objects set it up (the limits of 11's lower level)
    p.ClearObjects();
    p.g().FTriggersOn = 1;
    test::ViewWatch view(p.g());
    p.rig.Key(VK_RIGHT, true);
    for (int n = 0; (p.g().FSceneNo != e.to || p.hero().FControl == 0) && n < 600; ++n) {
      if (p.g().FSceneNo == e.from) p.ClearObjects();
      p.Pass();
      view.After(p.g());
    }
    p.rig.Key(VK_RIGHT, false);
    ASSERT_EQ(p.g().FSceneNo, e.to);
    // Past the landing of a warp.
    for (int i = 0; i < 40 && p.hero().FState == hsAir; ++i) p.Pass();
    EXPECT_TRUE(e.warp || view.largest.px <= 16) << "the view's largest step: " << view.largest.at;
    EXPECT_EQ(test::StandFault(p), "") << "where he arrives";
  }
}

// Every restart point, after a death where it is the checkpoint (the stage's start before
// section 6 is reached, section 6, and section 14 for a death in the boss room): the hero lands there and stands 60
// passes with no keys, unhurt, on a floor.
TEST(ScrapoLayout, AfterADeathTheHeroRestartsStandingOnAFloorUnhurt) {
  struct Case {
    int diesIn, restartsIn;
  };
  for (const Case c : {Case{0, 0}, Case{4, 0}, Case{6, 6}, Case{15, 14}}) {
    SCOPED_TRACE(c.diesIn);
    test::ShippedPlay p;
    p.EnterPlaying("scrapo", c.diesIn);
    p.Pass(30);
    p.hero().TakeDamage(kHeroMaxHP, hkKnockBack, kWithKnockBack);
    ASSERT_EQ(p.hero().FState, hsDead);
    ASSERT_TRUE(test::UntilLanded(p, 1000));
    EXPECT_EQ(p.g().FSceneNo, c.restartsIn);
    EXPECT_EQ(test::StandFault(p), "") << "at the restart";
  }
}

// The lava falls of sections 1 and 6 pour onto shelves above the way: a hero who walks the
// floor under them, jumping all the way, never meets them.
TEST(ScrapoLayout, TheLavaFallsPourAboveTheWayWhereTheHeroJumpsUnderThem) {
  struct Case {
    int section;
    double from;  // past section 1's pool
  };
  for (const Case c : {Case{1, 930}, Case{6, 2576}}) {
    SCOPED_TRACE(c.section);
    test::ShippedPlay p;
    p.EnterPlaying("scrapo", c.section);
    p.Stand(c.from);
    // Only the falls.
    for (TEnemy* e : p.All<TEnemy>(*p.g().FEnemies))
      if (!dynamic_cast<TVLava1*>(e)) p.g().FEnemies->Remove(e);
    ASSERT_EQ(p.All<TVLava1>(*p.g().FEnemies).size(), 1u);
    p.rig.Key(VK_RIGHT, true);
    int n = 0;
    while (p.g().FSceneNo == c.section && n < 400) {
      p.rig.Key(VK_JUMP, n % 50 < 30);
      p.Pass(), ++n;
      ASSERT_EQ(p.hero().FHP, kHeroMaxHP) << "at " << p.hero().FX << "," << p.hero().FY;
    }
    EXPECT_NE(p.g().FSceneNo, c.section) << "through to the exit";
  }
}

}  // namespace
}  // namespace vqx
