// The placeholder "velox" as a player meets it at the shipped [Damage] settings (the
// placeholder set's own config.ini): the spreading fire's start off every floor he walks, the
// shooters' shots kept off the floors of their sections, the view going on at every join of
// the way and of the ladders back down, the restart points, and the boss room solid behind
// its right wall and over its ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "enemies/velox/velox_fire.h"
#include "enemies/velox/velox_road.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "tests/layout_checks.h"
#include "tests/routes/route.h"
#include "tests/routes/route_player.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

using test::StagePlay;

constexpr int kLeft = 37, kUp = 38, kDown = 40;

// Stage play in "velox" at the shipped settings.
using Shipped = test::ShippedPlay;

// The bottom of the gauges at the view's top left, from the picture's top: a hero whose feet
// are above it stands behind them.
constexpr int kGaugesBottom = 17 + 56;

// Section 8, the continue section: the hero walks left from where he starts, before the fire
// lights (400 ticks after the section's loading), as far as the floor takes him; nothing
// there kills or hurts him. Then up the ladder and left off the raised floor he leaves the
// section, still before the fire.
TEST(VeloxLayout, TheSpreadingFiresStartLiesUnderNoFloorTheHeroWalksOn) {
  Shipped p;
  p.EnterPlaying("velox", 8);
  TGame& g = p.g();
  ASSERT_TRUE(test::UntilLanded(p));
  TVoltaro& h = p.hero();
  const int hp = h.FHP;
  const TDeathFire* fire = test::FirstOf<TDeathFire>(*g.FEnemies);
  ASSERT_NE(fire, nullptr);
  p.rig.Key(kLeft, true);
  int stillFor = 0, last = h.FX;
  for (int i = 0; i < 200 && stillFor < 10 && g.FSceneNo == 8; ++i) {
    p.Pass();
    ASSERT_NE(h.FState, hsDead) << "at x " << h.FX << ", the fire starting at x " << fire->FX;
    stillFor = h.FX == last ? stillFor + 1 : 0;
    last = h.FX;
  }
  p.rig.Key(kLeft, false);
  EXPECT_EQ(h.FHP, hp) << "walked to x " << h.FX;
  ASSERT_EQ(g.FSceneNo, 8) << "the floor he walks ends inside the section";
  // Up the ladder at the raised floor's right end, then left off it.
  p.rig.Key(kUp, true);
  for (int i = 0; i < 200 && h.FState != hsStand; ++i) p.Pass();
  for (int i = 0; i < 200 && h.FState == hsLadder; ++i) p.Pass();
  p.rig.Key(kUp, false);
  p.rig.Key(kLeft, true);
  for (int i = 0; i < 300 && g.FSceneNo == 8; ++i) {
    p.Pass();
    ASSERT_NE(h.FState, hsDead);
  }
  p.rig.Key(kLeft, false);
  EXPECT_EQ(g.FSceneNo, 9) << "out over the fire's start";
  EXPECT_EQ(h.FHP, hp);
}

// The shooters fire their fans at the top of each jump, 52 px above where they stand: the
// upward shots fly at 45 degrees to either side and pass through tiles. No floor of the
// shooter's own section lies on those lines, so no shot comes up through a floor the hero
// walks there.
TEST(VeloxLayout, TheShootersUpwardShotsMeetNoFloorInTheirSection) {
  int shooters = 0;
  for (int section = 0; section <= 16; ++section) {
    Shipped p;
    p.EnterPlaying("velox", section);
    TGame& g = p.g();
    const TCamera& cam = *g.FCamera;
    for (const TTrisko* s : p.All<TTrisko>(*g.FEnemies)) {
      ++shooters;
      const int x = s->FX + 12 + 4, y = s->FY - 52 + 12 + 4;  // the shots' middle where they start
      for (int rise = 0; y - rise >= cam.GetTop(); ++rise)
        for (int side : {-1, 1}) {
          const int px = x + side * rise, py = y - rise;
          if (px < cam.GetLeft() || px >= cam.GetRight()) continue;
          ASSERT_FALSE(g.IsTileBlocked(px, py)) << "section " << section << ": the shooter at (" << s->FX << ", "
                                                << s->FY << ") shoots through (" << px << ", " << py << ")";
        }
    }
  }
  EXPECT_GE(shooters, 3);
}

// Section 9's ladder up onto the top road (its column at x 1824, its foot on the floor at
// y 640): a hero there, from its foot to the top of his climb, meets neither the section's
// shooters nor their shots. He comes there as a player does: left along the floor from
// section 8 past them, firing or not, without a stop and straight up the ladder (a level
// shot then follows him closest) or with stops and a wait at the foot as drawn from the seed;
// or down the ladder from section 10, then standing at its foot. (He is kept from harm, so
// that he goes on as planned; what meets him is read from the boxes.)
TEST(VeloxLayout, TheClimbsShootersNeverMeetAHeroAtItsLadder) {
  constexpr int kFootX = 1816, kFootY = 609, kTopY = 416 - 31;
  constexpr int kAttack = 88;
  auto meets = [](StagePlay& p, std::string& what) {
    TGame& g = p.g();
    const TVoltaro& h = p.hero();
    if (g.FSceneNo != 9 || (h.FState != hsLadder && h.FX > kFootX + 16)) return false;
    for (TRealObj* o : *g.FEnemyAttacks) {
      auto* a = dynamic_cast<TEAObj*>(o);
      if (a && !dynamic_cast<TItem*>(o) && a->FPower > 0 && a->TouchesHero())
        what = RuntimeClassName(*o) + " at " + std::to_string(o->FX) + "," + std::to_string(o->FY);
    }
    for (TTrisko* e : g.FEnemies->OfType<TTrisko>())
      if (e->FActive == 1 && e->TouchesHero())
        what = "a shooter at " + std::to_string(e->FX) + "," + std::to_string(e->FY);
    if (what.empty()) return false;
    what += ", the hero at " + std::to_string(h.FX) + "," + std::to_string(h.FY) + " (state " +
            std::to_string(h.FState) + ")";
    return true;
  };
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Up: into section 9 from section 8, off its raised floor.
    {
      Shipped p;
      RandSeed(seed);
      p.EnterPlaying("velox", 8);
      TGame& g = p.g();
      ASSERT_TRUE(test::UntilLanded(p));
      TVoltaro& h = p.hero();
      h.FScriptInvincible = 1;
      p.rig.Key(kLeft, true);
      for (int i = 0, still = 0, last = h.FX; i < 200 && still < 10; ++i) {
        p.Pass();
        still = h.FX == last ? still + 1 : 0;
        last = h.FX;
      }
      p.rig.Key(kLeft, false);
      p.rig.Key(kUp, true);
      for (int i = 0; i < 300 && h.FState != hsStand; ++i) p.Pass();
      for (int i = 0; i < 300 && h.FState == hsLadder; ++i) p.Pass();
      p.rig.Key(kUp, false);
      p.rig.Key(kLeft, true);
      for (int i = 0; i < 300 && g.FSceneNo == 8; ++i) p.Pass();
      ASSERT_EQ(g.FSceneNo, 9);
      // Along the floor to the ladder's foot.
      std::mt19937 draw(seed);
      auto upTo = [&](int n) { return static_cast<int>(draw() % static_cast<uint32_t>(n + 1)); };
      const bool fires = seed % 2 == 1, stops = seed > 2;
      std::string what;
      for (int pass = 0, stop = 0; pass < 3000 && h.FX > kFootX + 2 && !meets(p, what); ++pass) {
        if (stops && stop == 0 && upTo(40) == 0) stop = upTo(60);
        p.rig.Key(kLeft, stop == 0);
        p.rig.Key(kAttack, fires && pass % 16 < 8);
        stop = std::max(stop - 1, 0);
        p.Pass();
      }
      test::ReleaseKeys(p);
      EXPECT_EQ(what, "") << "at the ladder's foot";
      ASSERT_LE(h.FX, kFootX + 2);
      // A wait there, then up to section 10.
      for (int i = stops ? upTo(150) : 0; i > 0 && what.empty(); --i) {
        p.Pass();
        meets(p, what);
      }
      p.rig.Key(kUp, true);
      for (int i = 0; i < 600 && g.FSceneNo == 9 && what.empty(); ++i) {
        p.Pass();
        meets(p, what);
      }
      p.rig.Key(kUp, false);
      EXPECT_EQ(what, "") << "on the ladder";
      if (what.empty()) {
        EXPECT_EQ(g.FSceneNo, 10);
      }
    }
    // Down: from the ladder's top in section 10 to its foot, standing there 400 passes.
    {
      Shipped p;
      RandSeed(seed);
      p.EnterPlaying("velox", 10);
      TGame& g = p.g();
      p.Stand(kFootX, kTopY);
      p.cam().CenterOn(kFootX, kTopY);
      p.cam().Clamp();
      p.hero().FScriptInvincible = 1;
      std::string what;
      p.rig.Key(kDown, true);
      for (int i = 0; i < 600 && !(g.FSceneNo == 9 && p.hero().FState == hsStand) && what.empty(); ++i) {
        p.Pass();
        meets(p, what);
      }
      p.rig.Key(kDown, false);
      ASSERT_EQ(g.FSceneNo, 9);
      EXPECT_EQ(p.hero().FY, kFootY);
      for (int i = 0; i < 400 && what.empty(); ++i) {
        p.Pass();
        meets(p, what);
      }
      EXPECT_EQ(what, "") << "down the ladder and at its foot";
    }
  }
}

// The route plays the stage as a player does (tests/routes/velox.cpp). All the way to the
// boss room the view moves at most 16 px a pass, at the joins too, and whenever the hero
// stands on a floor his feet are below the gauges at the view's top left.
TEST(VeloxLayout, AlongTheWayTheViewGoesOnAtEveryJoin) {
  const test::StageRoute& route = test::RouteNamed("velox");
  test::RoutePlayer p(test::ProgressBefore(route));
  TGame& g = p.g();
  p.Begin(route);
  test::ViewWatch view;
  bool inBossRoom = false;
  std::set<std::string> behindGauges;
  p.watch = [&] {
    if (g.FScene != kSceneStage || !g.FVoltaro) return;
    view.After(g);
    const TVoltaro& h = *g.FVoltaro;
    if (test::OnFloor(h) && h.FControl == 1 && h.FY + 32 - g.FCamera->GetY() <= kGaugesBottom)
      behindGauges.insert("section " + std::to_string(g.FSceneNo));
    inBossRoom = inBossRoom || g.FSceneNo == route.sections.back();
  };
  const test::RouteRecord rec = p.PlayStageUntil(route, [&] { return inBossRoom; });
  EXPECT_TRUE(inBossRoom) << rec.where;
  EXPECT_TRUE(rec.losses.empty()) << ::testing::PrintToString(rec.losses);
  EXPECT_GT(view.passes, 1000);
  EXPECT_LE(view.largest.px, 16) << "the view jumps: " << view.largest.at;
  EXPECT_TRUE(behindGauges.empty()) << "he stands behind the gauges in " << ::testing::PrintToString(behindGauges);
}

// The ladders between screen rows: down from the top of each into the section below (the
// wheel loop's from its ledge through the floor into the walled truck's section 1, the way
// back's into 4, the top road's into 9) and up again, the view going on at both joins, the
// hero in the picture on every pass (neither scroll starting once he has left it) and
// standing in it at the end. (The sections' own objects are taken away as he comes in.)
TEST(VeloxLayout, DownEachLadderAndUpAgainTheViewGoesOn) {
  struct Case {
    int upper, lower, ladderX, floorY;
  };
  for (const Case& c : {Case{2, 1, 1408, 864}, Case{5, 4, 3792, 640}, Case{10, 9, 1824, 416}}) {
    SCOPED_TRACE("from section " + std::to_string(c.upper));
    Shipped p;
    p.EnterPlaying("velox", c.upper);
    p.ClearObjects();
    TGame& g = p.g();
    // At the ladder's top, the view where a player who walked there has it.
    p.Stand(c.ladderX - 8, c.floorY - 31);
    p.cam().CenterOn(c.ladderX - 8, c.floorY - 31);
    p.cam().Clamp();
    std::vector<int> sections{g.FSceneNo};
    test::ViewWatch view(g);
    auto pass = [&] {
      p.Pass();
      view.After(g);
      if (g.FSceneNo != sections.back()) {
        sections.push_back(g.FSceneNo);
        p.ClearObjects();
      }
    };
    p.rig.Key(kDown, true);
    for (int i = 0; i < 1500 && !(g.FSceneNo == c.lower && p.hero().FState == hsStand); ++i) pass();
    p.rig.Key(kDown, false);
    p.rig.Key(kUp, true);
    for (int i = 0; i < 1500 && !(g.FSceneNo == c.upper && p.hero().FState == hsStand); ++i) pass();
    p.rig.Key(kUp, false);
    EXPECT_EQ(sections, (std::vector<int>{c.upper, c.lower, c.upper}));
    EXPECT_LE(view.largest.px, 16) << "the view's largest move in a pass: " << view.largest.at;
    EXPECT_EQ(view.gone, "") << "the hero out of the picture";
    const int screenY = p.hero().FY - p.cam().GetY();
    EXPECT_GT(screenY + 32, kGaugesBottom);
    EXPECT_LE(screenY + 32, 224);
    EXPECT_EQ(p.hero().FY, c.floorY - 31) << "on the floor at the ladder's top";
  }
}

// Every section entered at its start point, as a start there (the stage select of a debug
// start) beams the hero in: from the beam to 60 passes after he stands under control nothing
// hits, knocks or moves him, and he stands on a floor inside the view, his feet below the
// gauges. The lion truck's cars come on a pattern drawn at random: two seeds.
TEST(VeloxLayout, EverySectionsStartIsASafePlaceInView) {
  // The walled truck's section, whose fight begins as the section is entered: it drives at
  // him while a start beams him in.
  constexpr int kWalledTruck = 1;
  for (uint32_t seed : {1u, 2u})
    for (int section = 0; section <= 16; ++section) {
      if (section == kWalledTruck) continue;
      SCOPED_TRACE("section " + std::to_string(section) + ", seed " + std::to_string(seed));
      Shipped p;
      RandSeed(seed);
      p.Enter("velox", section);
      TGame& g = p.g();
      TVoltaro& h = p.hero();
      const int hp = h.FHP, x = h.FX;
      int stood = -1, hurt = -1, moved = -1;
      for (int i = 0; i < 600 && (stood < 0 || i < stood + 60); ++i) {
        p.Pass();
        if (stood < 0 && h.FReady == 1 && h.FControl == 1 && h.FState == hsStand) stood = i;
        if (hurt < 0 && (h.FHP < hp || h.FKnockTimer > 0)) hurt = i;
        if (moved < 0 && h.FX != x) moved = i;
      }
      ASSERT_GE(stood, 0) << "he does not come to stand";
      EXPECT_EQ(hurt, -1) << "hit " << hurt - stood << " passes after he stood";
      EXPECT_EQ(moved, -1) << "moved " << moved - stood << " passes after he stood";
      EXPECT_TRUE(test::HeroOnFloor(g, h)) << "at " << h.FX << "," << h.FY;
      EXPECT_TRUE(test::HeroInView(p.cam(), h, 0))
          << "at " << h.FX << "," << h.FY << ", the view at " << p.cam().GetX() << "," << p.cam().GetY();
      EXPECT_GT(h.FY + 32 - p.cam().GetY(), kGaugesBottom) << "his feet behind the gauges";
    }
}

// The restart points: the stage's first section, the continue section (8) and, after a death
// in the boss room, the section before it (15). Beamed in there, the hero stands on a floor
// 60 passes with no keys, unhurt and unmoved.
TEST(VeloxLayout, AfterADeathTheHeroStartsAgainStandingUnhurt) {
  struct Case {
    int diesIn, startsIn;
  };
  for (const Case& c : {Case{0, 0}, Case{8, 8}, Case{16, 15}}) {
    SCOPED_TRACE("dies in section " + std::to_string(c.diesIn));
    Shipped p;
    p.EnterPlaying("velox", c.diesIn);
    p.Pass(30);
    EXPECT_EQ(test::RestartFault(p, c.startsIn), "");
  }
}

// The boss room (section 16, columns 224-239 of screen row 1, floor at tile row 26): the map
// behind its right wall and over its ceiling is solid, so that nothing of his leaves it
// there.
TEST(VeloxLayout, TheBossRoomIsSolidBehindItsRightWallAndOverItsCeiling) {
  Shipped p;
  p.EnterPlaying("velox", 16);
  const TGame& g = p.g();
  std::string open;
  EXPECT_TRUE(test::AllSolid(g, 240, 256, 14, 28, open)) << "behind the right wall: " << open;
  EXPECT_TRUE(test::AllSolid(g, 224, 240, 0, 14, open)) << "over the ceiling: " << open;
}

}  // namespace
}  // namespace vqx
