// The placeholder "glacio" as a player meets it at the shipped [Damage] settings (the
// placeholder set's own config.ini): the skater's and the bear's sections from their own
// starts and from the exits before them, the restart points, and the boss room solid behind
// its right wall and over its ceiling.
#include <gtest/gtest.h>

#include <string>

#include "engine/game.h"
#include "stage/hero.h"
#include "tests/layout_checks.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

constexpr int kRight = 39;

// Stage play in "glacio" at the shipped settings.
using Shipped = test::ShippedPlay;

// Sections 3 (the skater) and 4 (the bear), entered from their own starts (a stage start
// there: neither is a restart point) and by the exit from the section before: the hero
// standing with no keys for 200 passes is neither hit nor pushed. (The skater turns at its
// left bound well clear of him; the bear's ice blocks break on the low wall before him.)
TEST(GlacioLayout, TheSkaterAndTheBearLeaveTheHeroAloneWhereHeStartsOrComesIn) {
  struct Case {
    int section;
    bool byExit;
  };
  for (const Case& c : {Case{3, false}, Case{4, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE("section " + std::to_string(c.section) + (c.byExit ? " by the exit" : " from its start"));
    Shipped p;
    TGame& g = p.g();
    if (c.byExit) {
      p.EnterPlaying("glacio", c.section - 1);
      p.ClearObjects();
      p.Stand(g.FCamera->GetRight() - 96);
      p.rig.Key(kRight, true);
      for (int i = 0; i < 300 && g.FSceneNo != c.section; ++i) p.Pass();
      ASSERT_EQ(g.FSceneNo, c.section);
    } else {
      p.Enter("glacio", c.section);
      ASSERT_TRUE(test::UntilLanded(p));
    }
    const test::Stood s = test::StandStill(p, 200);
    EXPECT_TRUE(s.Unhurt()) << s.Describe();
  }
}

// The restart points are the continue section (2) and, after a death in the boss room, the
// section before it (10); a death in 3 or 4 starts him again in 2. Beamed in there, he
// stands on a floor 60 passes with no keys, unhurt and unmoved.
TEST(GlacioLayout, AfterADeathTheHeroStartsAgainStandingUnhurt) {
  struct Case {
    int diesIn, startsIn;
  };
  for (const Case& c : {Case{2, 2}, Case{3, 2}, Case{4, 2}, Case{11, 10}}) {
    SCOPED_TRACE("dies in section " + std::to_string(c.diesIn));
    Shipped p;
    // Into the continue section first, as the way passes it, then on.
    p.EnterPlaying("glacio", 2);
    if (c.diesIn != 2) p.g().ChangeScene(c.diesIn, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
    p.Pass(30);
    EXPECT_EQ(test::RestartFault(p, c.startsIn), "");
  }
}

// The boss room (section 11, columns 192-207 of the third screen row, its right wall in
// column 207): the map behind the right wall and over the ceiling is solid.
TEST(GlacioLayout, TheBossRoomIsSolidBehindItsRightWallAndOverItsCeiling) {
  Shipped p;
  p.EnterPlaying("glacio", 11);
  const TGame& g = p.g();
  std::string open;
  EXPECT_TRUE(test::AllSolid(g, 208, 224, 28, 42, open)) << "behind the right wall: " << open;
  EXPECT_TRUE(test::AllSolid(g, 192, 208, 14, 28, open)) << "over the ceiling: " << open;
}

}  // namespace
}  // namespace vqx
