// The joins, restart points and script cells of the last fortress stage, the third one and
// kablo, at the settings a player gets.
//
// Each join is walked as a player walks it: from where he meets the exit, its key held until
// the next section comes and a moment on, then no key. All the way the view moves at most
// 16 px a pass (a scroll ends where the next section's view goes on) and he is inside the
// picture; the next section holds him (no capsule of the capsule room takes him as he comes
// in), and for 60 passes he stands on a floor unhurt, not knocked back (a boss room's intro
// may walk him, the flying machine's room carries him on). Where the next section's
// script has him in water, its map holds the water there: no splash as he comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "tests/layout_checks.h"
#include "tests/routes/route.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

struct JoinCase {
  const char* name;
  const char* stage;
  int section;
  int dx, dy;    // where he stands as he meets the exit: from the view's left, and from its bottom
                 // (from its top where positive)
  int vk;        // the key that takes him there
  int next;      // the section it leads into
  int keyAfter;  // passes the key stays held after the join
  bool climb;    // first up the ladder he stands at, out of the liquid
  bool water;    // the next section has him in water as he comes in
};

// Standing on a floor whose top is two tiles above the view's bottom, or on the third fortress
// stage's step a tile higher, or on the floor of the view's first screen row (row 12) in a view
// that reaches further down; kablo's flooded room's ladder in column 116 (the view's left at
// column 96).
constexpr int kOnFloor = -63, kOnStep = -79, kOnTopFloor = 161;
constexpr int kKabloLadder = 20 * 16 - 8;

const JoinCase kJoins[] = {
    {"the test room into the weapon range", "morbek4", 0, 400, kOnFloor, VK_RIGHT, 13, 10, false, false},
    {"down section 14's hole", "morbek4", 14, 132, kOnFloor, VK_RIGHT, 15, 10, false, false},
    {"down the way down's hole into the capsule room", "morbek4", 15, 300, kOnFloor, VK_LEFT, 1, 20, false, false},
    {"over the count jets' pit into the walking machine's room", "morbek4", 10, 150, kOnFloor, VK_RIGHT, 11, 10, false,
     false},
    {"into kablo's flooded corridor", "kablo", 4, 176, kOnFloor, VK_RIGHT, 5, 0, false, true},
    {"out of it into the crab's room", "kablo", 5, 200, kOnFloor, VK_RIGHT, 6, 10, false, false},
    {"up the flooded room's ladder and on", "kablo", 7, kKabloLadder, 0, VK_RIGHT, 8, 10, true, false},
    {"into kablo's boss room", "kablo", 13, 172, kOnFloor, VK_RIGHT, 14, 10, false, false},
    {"into the third fortress stage's flooded approach", "morbek3", 11, 440, kOnTopFloor, VK_RIGHT, 12, 0, false, true},
    {"up its step into the flying machine's room", "morbek3", 12, 218, kOnStep, VK_RIGHT, 13, 10, false, false},
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

// Some of the hero's cell lies in the picture.
bool InPicture(const TCamera& cam, const TVoltaro& h) {
  return h.FX + 21 >= cam.GetX() && h.FX + 10 <= cam.GetX() + 256 && h.FY + 31 >= cam.GetY() &&
         h.FY <= cam.GetY() + 224;
}

class Joins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Joins, TheViewGoesOnAndHeArrivesInThePictureStandingUnhurt) {
  const JoinCase& c = GetParam();
  test::ShippedPlay p;
  p.EnterPlaying(c.stage, c.section);
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  // The view where walking there has brought it: his centre in its middle, within its limits.
  auto place = [&](double x, double y) {
    p.Stand(x, y);
    TCamera& cam = p.cam();
    cam.SetX(std::clamp(static_cast<int>(x) + 16 - 128, cam.GetLeft(), cam.GetRight() - 256));
  };
  const double x = p.cam().GetLeft() + c.dx, y = c.dy > 0 ? p.cam().GetTop() + c.dy : p.cam().GetBottom() + c.dy;
  if (c.climb) {
    // In the liquid at the ladder's foot (clear of the floor while the surface rises and
    // falls), up the ladder to its top.
    for (int i = 0; i < 600 && g.IsTileBlocked(static_cast<int>(x) + 16, g.FLiquidY + 8 + 31); ++i) p.Pass();
    place(x, g.FLiquidY + 8);
    p.cam().SetY(p.cam().GetBottom() - 224);  // where the crab's end leaves the view, as the section's script sets it
    h.SetState(hsAir, 0);
    h.FInWater = 1;
    p.rig.Key(VK_UP, true);
    p.Pass();
    ASSERT_EQ(h.FState, hsLadder);
    for (int i = 0; i < 2000 && h.FState == hsLadder; ++i) p.Pass();
    p.rig.Key(VK_UP, false);
    ASSERT_EQ(h.FState, hsStand) << "up on the ladder's top";
  } else {
    place(x, y);
  }
  const int hp = h.FHP;
  test::ViewWatch view(g);
  auto watch = [&](const char* when) {
    view.After(g);
    EXPECT_TRUE(InPicture(p.cam(), h)) << "out of the picture " << when << ": hero (" << h.FX << ", " << h.FY
                                       << "), view (" << p.cam().GetX() << ", " << p.cam().GetY() << ")";
  };
  p.rig.Key(c.vk, true);
  for (int i = 0; i < 3000 && g.FSceneNo == c.section; ++i) {
    p.Pass();
    watch("on the way");
  }
  ASSERT_EQ(g.FSceneNo, c.next) << "still at (" << h.FX << ", " << h.FY << ")";
  const size_t log = p.LogSize();
  if (c.water) {
    EXPECT_EQ(h.FInWater, 1);
    EXPECT_TRUE(g.IsWaterTile(h.FX + 16, h.FY + 16)) << "in water where the script says he is";
  }
  for (int i = 0; i < c.keyAfter; ++i) {
    p.Pass();
    watch("coming in");
  }
  p.rig.Key(c.vk, false);
  // Down to the floor (the way down is a long fall), then standing.
  for (int i = 0; i < 300 && h.FState == hsAir; ++i) {
    p.Pass();
    watch("coming down");
  }
  for (int i = 0; i < 60; ++i) {
    p.Pass();
    watch("standing");
    if (c.water && i < 20) {
      EXPECT_FALSE(test::Sees(g, "TSibuki")) << "a splash as he comes in, pass " << i;
    }
  }
  EXPECT_EQ(g.FSceneNo, c.next) << "the next section holds him";
  EXPECT_LE(view.largest.px, 16) << "the view jumps: " << view.largest.at;
  EXPECT_TRUE(h.FState == hsStand || h.FState == hsWalk) << "on a floor: state " << static_cast<int>(h.FState);
  EXPECT_EQ(h.FHP, hp) << "hurt";
  EXPECT_EQ(h.FKnockTimer, 0);
  if (c.water) {
    EXPECT_FALSE(p.Logged("\twaterin\t", log)) << "the sound of water he did not enter";
  }
}

std::string JoinName(const ::testing::TestParamInfo<JoinCase>& info) {
  return std::string(info.param.stage) + "_" + std::to_string(info.param.section) + "_to_" +
         std::to_string(info.param.next);
}

INSTANTIATE_TEST_SUITE_P(Stages, Joins, ::testing::ValuesIn(kJoins), JoinName);

// ---- Restart points ----

// After a death in a section the hero comes back at its checkpoint standing on a floor, and
// stays there unhurt for 60 passes with no key.
struct RestartCase {
  const char* stage;
  int section;     // where he dies
  int checkpoint;  // where he comes back
};

const RestartCase kRestarts[] = {
    {"kablo", 2, 2},     {"kablo", 14, 13},   {"morbek3", 2, 2},   {"morbek3", 8, 6},
    {"morbek3", 13, 12}, {"morbek4", 13, 13}, {"morbek4", 14, 13}, {"morbek4", 10, 10},
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.stage << " section " << c.section; }

class RestartPoints : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartPoints, TheHeroComesBackStandingOnAFloorUnhurt) {
  const RestartCase& c = GetParam();
  test::ShippedPlay p;
  p.EnterPlaying(c.stage, c.section);
  p.Pass(2);
  EXPECT_EQ(test::RestartFault(p, c.checkpoint), "");
}

std::string RestartName(const ::testing::TestParamInfo<RestartCase>& info) {
  return std::string(info.param.stage) + "_" + std::to_string(info.param.section);
}

INSTANTIATE_TEST_SUITE_P(Stages, RestartPoints, ::testing::ValuesIn(kRestarts), RestartName);

// ---- The cells the section scripts rewrite ----

// Kablo's sections 5 and 7 write spikes, then water, into row 70, columns 129-142, the third
// fortress stage's 12 and 14 into row 98, columns 161-174 (14 the chips of row 99 beneath):
// on the maps those cells are a pool's water on its floor, open above and walled in at both
// ends, so that spikes there stand on that floor and water fills the pool.
struct PoolCase {
  const char* stage;
  int row, first, last;
};

const PoolCase kPools[] = {{"kablo", 70, 129, 142}, {"morbek3", 98, 161, 174}};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.stage; }

class ScriptCells : public ::testing::TestWithParam<PoolCase> {};

TEST_P(ScriptCells, LieInAPoolOfTheMap) {
  const PoolCase& c = GetParam();
  test::ShippedPlay p;
  p.EnterPlaying(c.stage, 0);
  const TStageData& map = *p.g().FStage;
  for (int col = c.first; col <= c.last; ++col) {
    EXPECT_EQ(map.Attrs.Get(col, c.row), kAttrWater) << col;
    EXPECT_NE(map.Layer1.Get(col, c.row), kNoChip) << col;
    EXPECT_EQ(map.Attrs.Get(col, c.row + 1), kAttrSolid) << "the floor under " << col;
    EXPECT_NE(map.Attrs.Get(col, c.row - 1), kAttrSolid) << "open above " << col;
  }
  EXPECT_EQ(map.Attrs.Get(c.first - 1, c.row), kAttrSolid);
  EXPECT_EQ(map.Attrs.Get(c.last + 1, c.row), kAttrSolid);
}

std::string PoolName(const ::testing::TestParamInfo<PoolCase>& info) { return info.param.stage; }

INSTANTIATE_TEST_SUITE_P(Stages, ScriptCells, ::testing::ValuesIn(kPools), PoolName);

// And a player sees them: from the floor he walks in the section over the pool, a ladder leads
// down beside it (kablo's pool room: from its bridge through the liquid; the third fortress
// stage's section 11: beside the basin to the floor under it), the view following him, until
// all of the cells lie in the picture at once (along the floor under the basin as he walks
// left). Where the later script has put spikes there (the third stage's section 12, before a
// restart sends him back), the way is as safe: he never touches them.
struct SeenCase {
  const char* stage;
  int section;
  int ladderX, topY;  // on the ladder's top
  int row, first, last;
  int spikesFrom;  // a section entered first whose script puts spikes in the cells, or -1
};

const SeenCase kSeen[] = {{"kablo", 8, 135 * 16 - 8, 4 * 16 - 31, 70, 129, 142, -1},
                          {"morbek3", 11, 176 * 16 - 8, 12 * 16 - 31, 98, 161, 174, 12}};

void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.stage; }

class ScriptCellsSeen : public ::testing::TestWithParam<SeenCase> {};

TEST_P(ScriptCellsSeen, FromTheLadderDownBesideThem) {
  const SeenCase& c = GetParam();
  test::ShippedPlay p;
  TGame& g = p.g();
  if (c.spikesFrom >= 0) {
    p.EnterPlaying(c.stage, c.spikesFrom);
    ASSERT_TRUE(g.IsSpikeTile(c.first * 16, c.row * 16));
    g.ChangeScene(c.section, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  } else {
    p.EnterPlaying(c.stage, c.section);
  }
  ASSERT_EQ(g.FSceneNo, c.section);
  TVoltaro& h = p.hero();
  p.Stand(c.ladderX, c.topY);
  ASSERT_TRUE(g.IsLadderTile(c.ladderX + 16, c.topY + 31)) << "the ladder's top";
  const TCamera& cam = p.cam();
  auto allSeen = [&] {
    return c.first * 16 >= cam.GetX() && (c.last + 1) * 16 <= cam.GetX() + 256 && c.row * 16 >= cam.GetY() &&
           (c.row + 1) * 16 <= cam.GetY() + 224;
  };
  const int hp = h.FHP;
  bool seen = false, down = false;
  p.rig.Key(VK_DOWN, true);
  for (int i = 0; i < 3000 && !seen; ++i) {
    p.Pass();
    seen = allSeen();
    EXPECT_TRUE(InPicture(cam, h)) << "out of the picture: hero (" << h.FX << ", " << h.FY << "), view (" << cam.GetX() << ", " << cam.GetY()
        << ")";
    if (!down && h.FState != hsLadder && i > 0) {
      // Off the ladder's foot: along the floor there, away from the ladder.
      down = true;
      p.rig.Key(VK_DOWN, false);
      p.rig.Key(VK_LEFT, true);
    }
  }
  p.rig.Key(VK_DOWN, false);
  p.rig.Key(VK_LEFT, false);
  EXPECT_TRUE(seen) << "the cells never all in the picture; view at (" << cam.GetX() << ", " << cam.GetY() << ")";
  EXPECT_EQ(h.FHP, hp) << "unhurt";
  EXPECT_NE(h.FState, hsDead);
}

std::string SeenName(const ::testing::TestParamInfo<SeenCase>& info) { return info.param.stage; }

INSTANTIATE_TEST_SUITE_P(Stages, ScriptCellsSeen, ::testing::ValuesIn(kSeen), SeenName);

}  // namespace
}  // namespace vqx
