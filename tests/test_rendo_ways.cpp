// The placeholder jungle "rendo" played as a player meets it, at the damage settings a player
// gets (config.ini's defaults, 100 both): every exit walked into by keys, the view going on through the
// join at most 16 px a pass, the hero in the picture and standing unhurt on a floor after
// it; the views' limits after every section's script; the restart points.
//
// The way: sections 0 to 7 side by side on the top screen row (section 6 two screens wide),
// section 2's view a screen further over the arena's top screen, where a hole drops into the
// tyrant lizard's arena (section 3) a screen lower; the passage from the arena under sections
// 4 and 5 and the ladder up into section 4 at X 1040; the ride (section 8, three screens) and,
// through the door in its last column, the boss room (section 9, X 3072 to 3328). The floors' tops are at 192 (the top
// row) and 416 (the arena and the passage).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bosses/rendo/rendoman.h"
#include "enemies/rendo/king.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/layout_checks.h"
#include "tests/routes/route.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::TStillShot;

constexpr int kFloorY = 192 - 31, kLowFloorY = 416 - 31;  // the hero standing on them
constexpr int kPassageLadderX = 1032;                     // the hero's X on the passage's ladder

// The stage in play with the view watched pass by pass: its largest step, and whether the
// hero's body (his touch box) stayed inside the picture, but for the couple of pixels it may
// lie past a side when he walks on from a limit he was pressed against (the limits hold his
// body up to the picture's side, and the following view keeps his place to within a pixel).
struct Jungle : test::ShippedPlay {
  explicit Jungle(int section) {
    EnterPlaying("rendo", section);
    Watch();
  }
  void Watch() { view = test::ViewWatch(g(), 2); }
  // Passes with `keys` held until `done` (at most n); whether it came.
  bool Hold(const std::vector<int>& keys, int n, const std::function<bool()>& done) {
    return test::HoldUntil(*this, keys, n, done, &view);
  }
  // The hero placed on the floor at x, the view where it follows him walking right.
  void WalkFrom(int x0, int y0 = kFloorY) {
    Stand(x0, y0);
    cam().SetX(x0 + 16 - 128);
    Pass();
    Watch();
  }
  bool Standing() { return hero().FState == hsStand && hero().FControl == 1; }
  // With no keys for 60 passes once he stands (or, given `until`, from now until it holds):
  // no hit, push or knock-back, the view still, and he stands on a floor in the picture.
  void StandsStill(const std::string& where, const std::function<bool()>& until = nullptr) {
    SCOPED_TRACE(where);
    if (!until) {
      ASSERT_TRUE(Hold({}, 200, [&] { return Standing(); })) << "never stood";
    }
    const test::Stood s = test::StandStill(*this, until ? 1000 : 60, until);
    EXPECT_TRUE(s.Still()) << s.Describe();
    if (until) {
      EXPECT_TRUE(until()) << "what he waited for never came";
    }
  }
  // After a section's script: the view's limits leave it room.
  void LimitsHold() {
    EXPECT_TRUE(test::HoldsAView(cam())) << "section " << g().FSceneNo << ": " << test::LimitsText(cam());
  }
  test::ViewWatch view;
};

TEST(RendoWays, EverySectionsViewLeavesItRoomAfterItsScript) { EXPECT_EQ(test::SectionsWithNoView("rendo", 10), ""); }

// The scrolls to the right, and the ride's door into the boss room (whose passage scrolls
// the view on too): from the floor before each exit, Right held into it.
TEST(RendoWays, EachScrollToTheRightGoesOnSmoothlyAndLeavesHimStandingUnhurt) {
  struct Join {
    int from, x;
  };
  const Join joins[] = {{0, 200}, {1, 440}, {4, 1200}, {5, 1500}, {6, 1980}, {7, 2240}, {8, 3000}};
  for (const Join& j : joins) {
    SCOPED_TRACE("from section " + std::to_string(j.from));
    Jungle p(j.from);
    p.ClearObjects();  // met on the way there; the next section's own come with it
    p.WalkFrom(j.x);
    ASSERT_TRUE(p.Hold({VK_RIGHT}, 600, [&] { return p.g().FSceneNo != j.from; }));
    EXPECT_EQ(p.g().FSceneNo, j.from + 1);
    p.LimitsHold();
    const TRendoMan* boss = test::FirstOf<TRendoMan>(*p.g().FEnemies);
    ASSERT_TRUE(p.Hold({}, 100, [&] { return p.hero().FControl == 1 || boss; }));
    EXPECT_LE(p.view.largest.px, 16) << "the view through the join: " << p.view.largest.at;
    EXPECT_EQ(p.view.outside, "");
    // In the boss room he stands through the boss's intro, which takes his control.
    if (boss)
      p.StandsStill("in the boss room", [&] { return boss->FState != TRendoMan::rsIntro; });
    else
      p.StandsStill("into section " + std::to_string(j.from + 1));
  }
}

// Section 2 goes on past the logs over the arena's top screen to the hole: he walks into it,
// the view scrolls straight down onto the arena, and he comes down clear of the lizard that
// drops in at the same time.
TEST(RendoWays, TheHoleAfterTheLogsDropsHimIntoTheArenaClearOfTheLizard) {
  Jungle p(2);
  p.ClearObjects();
  p.WalkFrom(720);  // on the floor beyond the log pit
  ASSERT_TRUE(p.Hold({VK_RIGHT}, 600, [&] { return p.g().FSceneNo == 3; }));
  ASSERT_TRUE(p.Hold({}, 100, [&] { return p.hero().FControl == 1; }));
  EXPECT_LE(p.view.largest.px, 16) << "the view through the join: " << p.view.largest.at;
  EXPECT_EQ(p.cam().Y, 224) << "onto the arena";
  p.LimitsHold();
  ASSERT_NE(test::FirstOf<TKing>(*p.g().FEnemies), nullptr);
  EXPECT_EQ(test::FirstOf<TKing>(*p.g().FEnemies)->FActive, 1) << "the lizard drops in";
  p.StandsStill("in the arena");
  EXPECT_EQ(p.hero().FY, kLowFloorY);
}

// The lizard's death opens the way along the passage; up its ladder into section 4 the view
// goes on where the arena's left it (he has pressed against the arena's right end while it
// died), and going down the ladder again takes him back into the passage.
TEST(RendoWays, ThePassagesLadderLeadsUpIntoSectionFourAndBackDownIntoThePassage) {
  Jungle p(3);
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  h.FScriptInvincible = 1;  // while it fights
  TKing* king = test::FirstOf<TKing>(*g.FEnemies);
  ASSERT_NE(king, nullptr);
  ASSERT_TRUE(p.Hold({}, 3000, [&] { return king->FKingState == TKing::ksFight; }));
  king->FHP = 1;
  g.AddHeroAttack(new TStillShot(&g, king->FX + king->FJawX + 20, king->FY + king->FJawY, wkBuster));
  ASSERT_TRUE(p.Hold({VK_RIGHT}, 400, [&] { return king->FActive == 0; }));
  g.FEnemyAttacks->Clear();  // its dropped item
  h.FScriptInvincible = 0;
  p.Watch();
  ASSERT_TRUE(p.Hold({VK_RIGHT}, 400, [&] { return h.FX >= kPassageLadderX; }));
  ASSERT_TRUE(p.Hold({VK_UP}, 600, [&] { return g.FSceneNo == 4 && p.Standing(); }));
  EXPECT_LE(p.view.largest.px, 16) << "the view through the climb and the join: " << p.view.largest.at;
  EXPECT_EQ(p.view.outside, "");
  EXPECT_EQ(h.FY, kFloorY) << "up on section 4's floor";
  p.LimitsHold();
  p.StandsStill("up in section 4");
  // Down the ladder again.
  p.Watch();
  const int hp = h.FHP;
  ASSERT_TRUE(p.Hold({VK_DOWN}, 600, [&] { return h.FState == hsDead || (h.FY == kLowFloorY && p.Standing()); }));
  EXPECT_EQ(g.FSceneNo, 4);
  EXPECT_EQ(h.FHP, hp);
  EXPECT_EQ(h.FY, kLowFloorY) << "down on the passage's floor";
  EXPECT_LE(p.view.largest.px, 16) << "the view follows him down: " << p.view.largest.at;
  EXPECT_EQ(p.view.outside, "");
  // And up again.
  ASSERT_TRUE(p.Hold({VK_UP}, 600, [&] { return h.FY == kFloorY && p.Standing(); }));
  EXPECT_EQ(g.FSceneNo, 4);
  EXPECT_LE(p.view.largest.px, 16) << p.view.largest.at;
}

// After a death the hero restarts at the checkpoint (the stage's start, the logs' section,
// the section before the boss room), standing unhurt on a floor.
TEST(RendoWays, ADeathRestartsHimStandingUnhurtOnAFloor) {
  struct Case {
    int section, restart;
  };
  const Case cases[] = {{1, 0}, {2, 2}, {3, 2}, {9, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("a death in section " + std::to_string(c.section));
    Jungle p(c.section);
    TGame& g = p.g();
    g.FCheckpoint = c.restart;  // as the way there has set it
    if (c.section == 9) {
      ASSERT_TRUE(p.Hold({}, 600, [&] {
        const TRendoMan* boss = test::FirstOf<TRendoMan>(*g.FEnemies);
        return boss && boss->FState != TRendoMan::rsIntro;
      })) << "the boss's intro";
    }
    EXPECT_EQ(test::RestartFault(p, c.restart), "");
    EXPECT_EQ(p.hero().FHP, kHeroMaxHP);
  }
}

}  // namespace
}  // namespace vqx
