// The placeholders of the first two fortress stages ("morbek1", "morbek2") as a player meets
// them at the shipped settings, through the stage tick: every exit walked into ends with the
// hero on a floor in view, unhurt while he then stands; every restart point holds him; the
// view goes on smoothly through the routes' whole way but at the doors; the rooms of the
// bosses and rivals are solid behind their walls; and in "morbek2" the cells that the rival's
// fight writes into the map stand where they are drawn, also after a game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bosses/superkresh/superkresh.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/scenes.h"
#include "engine/stagedata.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/layout_checks.h"
#include "tests/routes/route_player.h"
#include "tests/test_fortress23.h"

namespace vqx {
namespace {

using test::FortressPlay;
using test::kM2FloorTop;

constexpr int kVkRight = 39, kVkAttack = 88;

// The placeholder chips drawn as solid ground: floor, floor top, wall.
bool DrawnSolid(const TGame& g, int column, int row) {
  const uint16_t chip = g.BackChip(column, row);
  return chip == 1 || chip == 2 || chip == 17;
}

// The hero's body: his touch box on the ground or in the air, less its bottom row (his feet
// rest on the floor's top, or reach into it on the tick before a landing snaps them up) and
// two columns either side (a step taken after the tick's wall test, which the next one undoes).
struct Body {
  int left, top, right, bottom;
};
Body BodyOf(const TVoltaro& h) {
  if (h.FState == hsAir) return {h.FX + 12, h.FY + 3, h.FX + 19, h.FY + 24};
  return {h.FX + 12, h.FY + 9, h.FX + 19, h.FY + 30};
}

// Where the hero stands, if anywhere, inside what is drawn as ground or what is solid.
std::string InsideGround(const TGame& g, const TVoltaro& h) {
  const Body b = BodyOf(h);
  for (int y = b.top; y <= b.bottom; y += b.bottom - b.top)
    for (int x = b.left; x <= b.right; x += b.right - b.left) {
      if (DrawnSolid(g, x / 16, y / 16))
        return "in a tile drawn as ground at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (g.IsTileBlocked(x, y)) return "in a solid tile at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return "";
}

// ---- Every exit, as a player walks into it ----

struct ExitCase {
  const char* stage;
  int section;
  int x, y;  // where the hero stands before he walks right into the exit
  // Set-up before the walk: the rival gone as after his fight, his room opened.
  std::function<void(FortressPlay&)> prepare;
};

// The rival's room as he leaves it: he is taken away and what his leaving does is done.
void RivalGone(FortressPlay& p) {
  TGame& g = p.g();
  p.ClearObjects();
  g.FCurrentBoss = nullptr;
  g.FTriggers[0].Kind = 6;  // morbek1: the door reopens
}
void JoinedRivalGone(FortressPlay& p) {
  TGame& g = p.g();
  p.ClearObjects();
  g.FCurrentBoss = nullptr;
  g.FCamera->SetRight(g.FCamera->Left + 512);
  g.FCamera->SetTop(g.FCamera->Bottom - 224);
}

TEST(FortressLayout, EveryExitWalkedIntoEndsWithTheHeroOnAFloorInViewUnhurtWhileHeStands) {
  const ExitCase cases[] = {
      {"morbek1", 0, 960, 161, {}},
      {"morbek1", 1, 1456, 161, {}},
      {"morbek1", 2, 1968, 161, {}},
      {"morbek1", 3, 2480, 161, {}},
      {"morbek1", 4, 3248, 161, {}},
      {"morbek1", 5, 3760, 161, {}},
      {"morbek1", 6, 4000, 161, RivalGone},
      {"morbek1", 7, 4528, 161, {}},
      {"morbek1", 8, 5290, 113, {}},
      {"morbek2", 0, 200, 161, {}},
      {"morbek2", 1, 456, 161, {}},
      {"morbek2", 2, 712, 161, {}},
      {"morbek2", 3, 968, 161, {}},
      {"morbek2", 4, 1224, 161, {}},
      {"morbek2", 5, 1290, 161, {}},
      {"morbek2", 6, 1980, kM2FloorTop - 31, JoinedRivalGone},
      {"morbek2", 7, 2240, kM2FloorTop - 31, {}},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " section " + std::to_string(c.section));
    FortressPlay p(c.stage, c.section, test::ShippedConfig());
    TGame& g = p.g();
    if (c.prepare) c.prepare(p);
    p.Stand(c.x, c.y);
    test::ViewWatch view(g);
    // Right held until the next section has been entered (a door's passage to its end).
    ASSERT_TRUE(test::HoldUntil(p, {kVkRight}, 3000, [&] { return g.FSceneNo != c.section; }, &view))
        << "the exit never fired; the hero at (" << p.hero().FX << ", " << p.hero().FY << ")";
    // Then no key: 30 passes to land, and 60 in which he stands unhurt on a floor in view,
    // nowhere inside what is drawn as ground, and the view stays put.
    test::HoldUntil(p, {}, 30, [] { return false; }, &view);
    EXPECT_LE(view.largestButDoors.px, 16) << view.largestButDoors.at;
    EXPECT_EQ(view.limits, "");
    EXPECT_EQ(test::StandFault(p), "");
    EXPECT_EQ(InsideGround(g, p.hero()), "");
  }
}

// ---- Every restart point ----

TEST(FortressLayout, EveryRestartPointPutsTheHeroOnAFloorUnhurtForSixtyPasses) {
  struct Case {
    const char* stage;
    int section;     // where he dies
    int checkpoint;  // where he starts again
  };
  const Case cases[] = {{"morbek1", 1, 0}, {"morbek1", 4, 3}, {"morbek1", 9, 8},
                        {"morbek2", 1, 0}, {"morbek2", 4, 2}, {"morbek2", 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " checkpoint " + std::to_string(c.checkpoint));
    FortressPlay p(c.stage, c.section, test::ShippedConfig());
    TGame& g = p.g();
    g.FCheckpoint = c.checkpoint;
    EXPECT_EQ(test::RestartFault(p, c.checkpoint), "");
    EXPECT_EQ(InsideGround(g, p.hero()), "");
  }
}

// ---- The view along the routes ----

TEST(FortressLayout, AlongTheRoutesTheViewMovesAtMostSixteenPxAPassButThroughDoors) {
  for (const char* stage : {"morbek1", "morbek2"}) {
    SCOPED_TRACE(stage);
    const test::StageRoute& route = test::RouteNamed(stage);
    test::RoutePlayer p(test::ProgressBefore(route));
    TGame& g = p.g();
    p.Begin(route);
    test::ViewWatch view;
    int inBossRoom = 0;
    p.watch = [&] {
      if (g.FScene != kSceneStage) return;
      view.After(g);
      if (g.FSceneNo == route.sections.back()) ++inBossRoom;
    };
    const test::RouteRecord rec = p.PlayStageUntil(route, [&] { return inBossRoom > 600; });
    EXPECT_GT(inBossRoom, 600) << rec.where;
    EXPECT_LE(view.largestButDoors.px, 16) << view.largestButDoors.at;
    EXPECT_EQ(view.limits, "");
  }
}

// ---- The boss and rival rooms ----

TEST(FortressLayout, TheRoomsOfTheBossesAndRivalsAreSolidBehindTheirWalls) {
  struct Wall {
    const char* stage;
    int section;
    int column, fromRow, toRow;  // rows inclusive
    int behind;                  // the column behind it
  };
  const Wall walls[] = {
      {"morbek1", 6, 240, 0, 9, 239},     // the rival's room, over the way in
      {"morbek1", 6, 255, 0, 11, 256},    // and the door's wall
      {"morbek1", 9, 336, 0, 11, 335},    // the strong-arm robot's, the door's wall
      {"morbek1", 9, 351, 0, 11, 352},    // and the map's last column
      {"morbek2", 8, 144, 98, 109, 143},  // the turtle's, the door's wall
      {"morbek2", 8, 159, 98, 109, 160},  // the map's last column
  };
  for (const Wall& w : walls) {
    SCOPED_TRACE(std::string(w.stage) + " section " + std::to_string(w.section) + " column " +
                 std::to_string(w.column));
    FortressPlay p(w.stage, w.section);
    std::string open;
    EXPECT_TRUE(test::AllSolid(p.g(), std::min(w.column, w.behind), std::max(w.column, w.behind) + 1, w.fromRow,
                               w.toRow + 1, open))
        << "the wall or behind it: " << open;
  }
  // The turtle's ceiling on row 97, and the row above it.
  FortressPlay p("morbek2", 8);
  std::string open;
  EXPECT_TRUE(test::AllSolid(p.g(), 144, 160, 96, 98, open)) << open;
}

// ---- What the joined rival writes into the map ----

// A game over and the continue: the fortress stage played again from its first section, on
// the map as it was left (it is not read again).
void GameOverAndContinue(FortressPlay& p) {
  TGame& g = p.g();
  g.FStartScene = 0;  // the game's own (the rig entered the stage at a section of its choice)
  g.FLives = 0;
  p.hero().FScriptInvincible = 0;
  p.hero().TakeDamage(1000, 0, kWithKnockBack);
  p.While([&] { return g.FScene != kSceneGameOver; }, 1000);
  int n = 0;
  while (g.FScene != kSceneStage && n < 1000) {
    p.rig.Key(kVkAttack, n % 20 < 2);
    p.Pass();
    ++n;
  }
  p.rig.Key(kVkAttack, false);
  ASSERT_EQ(g.FScene, kSceneStage);
  ASSERT_TRUE(test::UntilLanded(p, 1500));
}

TEST(FortressLayout, AfterTheJoinedRivalHasLeftAndAGameOverTheCellsHisFightWroteStandWhereTheyAreDrawn) {
  FortressPlay p("morbek2", 6, test::ShippedConfig());
  TGame& g = p.g();
  TSuperKresh* k = p.Find<TSuperKresh>(*g.FEnemies);
  ASSERT_NE(k, nullptr);
  p.HeroAside(1536 + 24, kM2FloorTop);
  p.While([&] { return k->FState < TSuperKresh::ssAir || !RectIsSet(k->FDamageBox); }, 5000);
  k->FHP = 10;
  p.Shoot(k->FX + 20, k->FY + 30, 0);
  p.Pass();
  ASSERT_EQ(k->FState, TSuperKresh::ssDefeated);
  p.While([&] { return k->FActive == 1; }, 3000);
  // What his leaving made solid is drawn.
  for (int row = kSuperKreshColumnTop; row <= kSuperKreshColumnBottom; ++row)
    EXPECT_TRUE(DrawnSolid(g, kSuperKreshColumn, row)) << "column 96, row " << row;
  // Played again from the start after a game over, down the shaft as a player drops who
  // lets go of the key once he is off its lip: nowhere is he inside what is drawn as ground.
  GameOverAndContinue(p);
  ASSERT_EQ(g.FSceneNo, 0);
  TVoltaro& h = p.hero();
  int n = 0;
  bool dropped = false;
  for (; n < 6000 && g.FSceneNo < 6 && h.FState != hsDead; ++n) {
    if (g.FSceneNo == 5 && h.FState == hsAir) dropped = true;
    const bool falling = dropped && h.FState == hsAir && h.FX < 1440;
    p.rig.Key(kVkRight, !falling);
    p.Pass();
    ASSERT_EQ(InsideGround(g, h), "") << "section " << g.FSceneNo << ", pass " << n;
  }
  EXPECT_TRUE(dropped);
  EXPECT_EQ(g.FSceneNo, 6) << "the hero at (" << h.FX << ", " << h.FY << ") state " << int{h.FState};
}

}  // namespace
}  // namespace vqx
