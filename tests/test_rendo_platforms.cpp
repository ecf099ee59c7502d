// The floating log and the rideable dinosaur, placed by their spawn lines in the engine test
// room and driven through the stage tick, with the hero standing on them. The room: floor
// top at 192 (rows 12 and 13), a two-tile pit at its left end, a ledge (row 8, columns 8-11)
// and a ladder (column 12, rows 8-11); the map is 224 px high.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "enemies/rendo/rendo_platforms.h"
#include "engine/assets.h"
#include "tests/test_common_enemies.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::CommonPlay;
using test::TStillShot;

struct PlatformPlay : CommonPlay {
  PlatformPlay() { hero().FScriptInvincible = 1; }
  // The hero just above a platform's solid box, falling onto it.
  void DropOnto(const TEnemy& e, int dx) {
    TVoltaro& h = hero();
    h.SetState(hsAir, 0);
    h.FControl = 1;
    h.SetX(e.FX + e.FSolidBox.Left + dx);
    h.SetY(e.FY + e.FSolidBox.Top - 25 + 1);  // the feet (25 in the air) inside the box
    h.FSpeedY = 2;
  }
  // Clears tiles to open (attribute 0).
  void OpenTiles(int col0, int col1, int row0, int row1) {
    for (int c = col0; c <= col1; ++c)
      for (int r = row0; r <= row1; ++r) g().SetTileAttr(c, r, 0);
  }
  void Blocks(int col0, int col1, int row0, int row1) {
    for (int c = col0; c <= col1; ++c)
      for (int r = row0; r <= row1; ++r) g().SetTileAttr(c, r, 15);
  }
};

bool OnTop(const TEnemy& e, const TVoltaro& h) { return h.FY == e.FY + e.FSolidBox.Top - 29; }
// The log moves its box when its animation steps, after the hero stood on it: he is put on
// the new box on the next tick, so he may stand by one step (2 px) off it meanwhile.
bool StandsOnLog(const TMaruta& log, const TVoltaro& h) {
  const int d = h.FY - (log.FY + log.FSolidBox.Top - 29);
  return h.FState == hsStand && d >= -2 && d <= 2;
}

// ---- The floating log ----

TEST(Maruta, RisesFloatsAndSinksWithItsSolidBoxSetPerEntryAndComesBackAtItsPlace) {
  PlatformPlay p;
  auto* log = p.Spawn<TMaruta>("maruta,2,6,0");  // X 32, Y 96
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->FActive, 1) << "always active";
  EXPECT_EQ(log->FSolidBox, (TRect{8, 1, 39, 8}));
  EXPECT_FALSE(RectIsSet(log->FTouchBox));
  EXPECT_FALSE(RectIsSet(log->FDamageBox));
  // Entry -> solid box top and bottom: lowered by 12 - 2 x entry while rising, not while
  // floating or sinking, the top 2 px higher.
  const std::map<int, std::pair<int, int>> boxes = {
      {1, {9, 18}}, {2, {7, 16}},  {3, {5, 14}},  {4, {3, 12}},  {5, {1, 10}},  {6, {-1, 8}},
      {7, {-1, 8}}, {11, {-1, 8}}, {12, {-1, 8}}, {17, {-1, 8}}, {0, {11, 20}},
  };
  std::vector<std::pair<int, int>> changes;  // pass, entry
  int entry = log->FAnimIndex, sinkStart = 0, backAt = 0;
  std::vector<double> fall;
  for (int pass = 1; pass <= 300 && !backAt; ++pass) {
    const double y = log->FExactY;
    p.Pass();
    if (log->FAnimIndex != entry) {
      changes.emplace_back(pass, entry = log->FAnimIndex);
      if (boxes.count(entry)) {
        EXPECT_EQ(log->FSolidBox.Top, boxes.at(entry).first) << "entry " << entry;
        EXPECT_EQ(log->FSolidBox.Bottom, boxes.at(entry).second) << "entry " << entry;
      }
    }
    if (log->FExactY != y && sinkStart == 0) sinkStart = pass;
    if (sinkStart && fall.size() < 30) fall.push_back(log->FExactY - y);
    if (log->FY == 96 && sinkStart && entry == TMaruta::eRise) backAt = pass;
  }
  // Six ticks an entry: rising 0-5, floating 6-11, sinking from 12.
  ASSERT_GE(changes.size(), 12u);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(changes[static_cast<size_t>(k - 1)], std::make_pair(6 * k, k)) << k;
  // Sinking: this tick's fall is the speed / 8, the speed rising by one a tick up to 24.
  EXPECT_EQ(sinkStart, 74) << "the first fall of speed 1 on the second tick of entry 12";
  for (size_t i = 0; i < fall.size(); ++i)
    EXPECT_DOUBLE_EQ(fall[i], std::min<int>(static_cast<int>(i) + 1, 24) / 8.0) << i;
  // After entry 17 the sinking log shows the floating entries again.
  EXPECT_EQ(changes[12], std::make_pair(78, 13));
  // Below the map's bottom (224) by 224 more it comes back at its spawn point.
  ASSERT_NE(backAt, 0);
  EXPECT_EQ(log->FAnimLoops, 0);
  EXPECT_EQ(log->FSpeedY, 0);
  EXPECT_EQ(log->FSolidBox, (TRect{8, 11, 39, 20}));
}

TEST(Maruta, LogsOfPhaseZeroAndOneStartThirtyTicksApart) {
  PlatformPlay p;
  auto* a = p.Spawn<TMaruta>("maruta,2,6,0");
  auto* b = p.Spawn<TMaruta>("maruta,6,6,1");
  int aAt = 0, bAt = 0;
  for (int pass = 1; pass <= 100 && !bAt; ++pass) {
    p.Pass();
    if (!aAt && a->FAnimIndex == 1) aAt = pass;
    if (!bAt && b->FAnimIndex == 1) bAt = pass;
  }
  EXPECT_EQ(aAt, 6);
  EXPECT_EQ(bAt, 36);
}

TEST(Maruta, LandingOnARisingLogDipsItAndItRisesThreeTimesAsFast) {
  PlatformPlay p;
  auto* log = p.Spawn<TMaruta>("maruta,2,6,0");
  p.Pass(12);
  ASSERT_EQ(log->FAnimIndex, 2);
  p.DropOnto(*log, 0);
  p.Pass();
  // Entry n (1-5) becomes 25 - n: the dip, running back toward entry 0.
  EXPECT_EQ(log->FAnimIndex, 23);
  EXPECT_EQ(log->FSinking, 1);
  EXPECT_EQ(p.Events("\twaterin\t"), 1);
  EXPECT_EQ(p.hero().FState, hsStand);
  EXPECT_EQ(log->FSolidBox.Top, 1 + 2 * 23 - 38 - 2);
  EXPECT_TRUE(OnTop(*log, p.hero()));
  // The dip: 23, 24 (2 ticks each), then entry 0 and a rise of 2 ticks an entry up to 8.
  std::vector<std::pair<int, int>> changes;
  int entry = log->FAnimIndex;
  for (int pass = 1; pass <= 40; ++pass) {
    p.Pass();
    if (log->FAnimIndex != entry) changes.emplace_back(pass, entry = log->FAnimIndex);
    ASSERT_TRUE(StandsOnLog(*log, p.hero())) << pass;
  }
  const std::vector<std::pair<int, int>> expect = {{1, 24}, {3, 0},  {4, 1},  {6, 2},  {8, 3},   {10, 4},  {12, 5},
                                                   {14, 6}, {16, 7}, {18, 8}, {20, 9}, {26, 10}, {32, 11}, {38, 12}};
  EXPECT_EQ(changes, expect);
  EXPECT_EQ(p.Events("\twaterin\t"), 1) << "standing on it dips it no more";
}

TEST(Maruta, ALogLandedOnWhileFloatingOrSinkingCarriesTheHeroDown) {
  for (int wait : {40, 80}) {  // floating (entry 6), sinking (entry 13)
    PlatformPlay p;
    auto* log = p.Spawn<TMaruta>("maruta,2,6,0");
    p.Pass(wait);
    const int entry = log->FAnimIndex;
    p.DropOnto(*log, 0);
    p.Pass();
    EXPECT_EQ(p.Events("\twaterin\t"), 0) << wait;
    EXPECT_EQ(log->FSinking, 0) << wait;
    EXPECT_EQ(p.hero().FState, hsStand) << wait;
    EXPECT_GE(log->FAnimIndex, entry) << "no dip";
    int carried = 0;
    for (int i = 0; i < 30; ++i) {
      const double y = p.hero().FExactY;
      p.Pass();
      EXPECT_TRUE(StandsOnLog(*log, p.hero())) << wait << " " << i;
      if (p.hero().FExactY > y) ++carried;
    }
    EXPECT_EQ(carried > 0, log->FAnimIndex >= TMaruta::eSink || log->FAnimLoops > 0) << wait;
  }
}

TEST(Maruta, ShotsPassItAndItActsOutOfView) {
  PlatformPlay p;
  auto* log = p.Spawn<TMaruta>("maruta,2,6,0");
  auto* shot = new TStillShot(&p.g(), 50, 98, 0);
  p.g().FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 0);
  EXPECT_TRUE(p.g().FHeroAttacks->Contains(shot));
  p.g().FHeroAttacks->Clear();
  p.cam().SetX(256);  // the log's place far out of view
  p.Pass(80);
  EXPECT_EQ(log->FActive, 1);
  EXPECT_GT(log->FY, 96) << "sinking on";
}

// ---- The rideable dinosaur ----

// The dinosaur facing right at column `col`, dropped onto the floor (Y 120), with the ledge
// and ladder of the room cleared away.
TSaddlor* SpawnDinosaur(PlatformPlay& p, int col, const char* dir = "cdRight") {
  p.OpenTiles(8, 12, 8, 11);
  auto* d = p.Spawn<TSaddlor>("saddlor," + std::to_string(col) + ",7," + dir);
  p.Pass();
  return d;
}

// The hero on the saddle until the dinosaur walks; answers the pass count.
int RideUntilItWalks(PlatformPlay& p, TSaddlor& d) {
  p.DropOnto(d, 4);
  int n = 0;
  while (d.FAnimIndex != TSaddlor::eWalk && n < 400) p.Pass(), ++n;
  return n;
}

TEST(Saddlor, TheSaddleBoxFollowsThePointOfEachFrameAndIsMirroredFacingLeft) {
  struct Case {
    int frame;
    TRect solid;
  };
  // (px mod 112, py mod 80) = (a, b): solid (a, b - 2)-(a + 26, b + 5), guard (a, b + 6)-(a + 26, b + 28).
  const Case cases[] = {{0, {42, 46, 68, 53}},  {2, {39, 34, 65, 41}},  {3, {44, 26, 70, 33}},  {8, {44, 23, 70, 30}},
                        {13, {44, 14, 70, 21}}, {16, {44, 34, 70, 41}}, {20, {45, 23, 71, 30}}, {23, {45, 23, 71, 30}}};
  for (const char* dir : {"cdRight", "cdLeft"}) {
    PlatformPlay p;
    TSaddlor* d = SpawnDinosaur(p, 4, dir);
    EXPECT_EQ(d->FY, 120) << "dropped onto the floor";
    for (const Case& c : cases) {
      d->FAnimFrames[TSaddlor::eWaking] = c.frame;
      d->PlaceSaddle(TSaddlor::eWaking);
      TRect solid = c.solid, guard{c.solid.Left, c.solid.Top + 8, c.solid.Right, c.solid.Top + 30};
      if (std::string(dir) == "cdLeft") MirrorBoxX(solid, 112), MirrorBoxX(guard, 112);
      EXPECT_EQ(d->FSolidBox, solid) << dir << " frame " << c.frame;
      EXPECT_EQ(d->FGuardBox, guard) << dir << " frame " << c.frame;
    }
  }
}

TEST(Saddlor, WakesAfter61RiddenTicksCountedAcrossADismount) {
  PlatformPlay p;
  TSaddlor* d = SpawnDinosaur(p, 4);
  p.DropOnto(*d, 4);
  p.Pass(30);
  EXPECT_TRUE(OnTop(*d, p.hero()));
  EXPECT_EQ(d->FCounter, 29) << "the tick the hero lands is counted on the next";
  p.Pass();
  EXPECT_EQ(d->FCounter, 30);
  p.Stand(200);
  p.Pass(100);
  EXPECT_EQ(d->FCounter, 31) << "the last ridden tick";
  EXPECT_EQ(d->FAnimIndex, TSaddlor::eAsleep);
  p.DropOnto(*d, 4);
  int wokeAt = 0;
  for (int pass = 1; pass <= 60 && !wokeAt; ++pass) {
    p.Pass();
    if (d->FAnimIndex != TSaddlor::eAsleep) wokeAt = pass;
  }
  EXPECT_EQ(wokeAt, 31) << "30 more ridden ticks past 31";
  EXPECT_EQ(d->FCounter, 0);
  // Waking 40 ticks (the saddle rises with the frames, the rider with it), then awake 61.
  std::vector<std::pair<int, int>> changes;
  int entry = d->FAnimIndex;
  for (int pass = 1; pass <= 110; ++pass) {
    p.Pass();
    ASSERT_TRUE(OnTop(*d, p.hero())) << pass;
    if (d->FAnimIndex != entry) changes.emplace_back(pass, entry = d->FAnimIndex);
  }
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{
                         {9, 2}, {19, 3}, {29, 4}, {39, TSaddlor::eAwake}, {100, TSaddlor::eWalk}, {105, 11}}));
}

TEST(Saddlor, WalksCarryingItsRiderJumpsAGapAndTurnsAtAWall) {
  PlatformPlay p;
  p.cam().SetX(128);
  p.OpenTiles(20, 22, 12, 13);         // a gap at x 320-367
  p.Blocks(27, 27, 9, 11);             // a wall at x 432-447
  TSaddlor* d = SpawnDinosaur(p, 13);  // X 208
  RideUntilItWalks(p, *d);
  const int tecs = p.Events("se play\t4\ttec");
  // Walking: 1.8 px a tick, the rider with it; footfalls at entries 12 and 15.
  std::vector<double> dx, heroDx;
  int jumpAt = 0, landedAt = 0, turnedAt = 0, turnX = 0;
  const int landTecs = p.Events("\ttec\t");
  for (int pass = 1; pass <= 300 && !turnedAt; ++pass) {
    const double x = d->FExactX, hx = p.hero().FExactX;
    const uint8_t dir = d->FDir;
    p.Pass();
    if (pass <= 20) dx.push_back(d->FExactX - x), heroDx.push_back(p.hero().FExactX - hx);
    ASSERT_TRUE(OnTop(*d, p.hero())) << pass;
    if (!jumpAt && d->FAnimIndex == TSaddlor::eCrouch) {
      jumpAt = pass;
      EXPECT_EQ(d->FSpeedY, -20);
      EXPECT_GE(d->FX + d->FSolidBox.Right, 320) << "the saddle's front over the gap";
    }
    if (jumpAt && !landedAt && d->FAnimIndex == TSaddlor::eLanding) {
      landedAt = pass;
      EXPECT_EQ(d->FY, 120);
      EXPECT_GT(d->FX + 56, 367) << "past the gap";
    }
    if (d->FDir != dir) turnedAt = pass, turnX = d->FX;
  }
  for (size_t i = 0; i < dx.size(); ++i) {
    EXPECT_NEAR(dx[i], 1.8, 1e-9) << i;
    EXPECT_NEAR(heroDx[i], dx[i], 1e-9) << i;
  }
  EXPECT_GE(p.Events("se play\t4\ttec") - tecs, 2) << "footfalls";
  ASSERT_NE(jumpAt, 0);
  ASSERT_NE(landedAt, 0);
  EXPECT_GT(p.Events("\ttec\t"), landTecs);
  // At the wall (X + solid right + 4 in it at Y + 48) it turns with a 3-px shift.
  ASSERT_NE(turnedAt, 0);
  EXPECT_EQ(d->FDir, 1);
  EXPECT_GE(turnX - 3 + 70 + 4, 432) << "the probe in the wall";
  EXPECT_LT(turnX - 3 + 70 + 4 - 2, 432) << "since the last step";
  EXPECT_EQ(d->FSolidBox.Left, 112 - 70 - 1) << "the saddle mirrored";
}

TEST(Saddlor, DucksUnderALowCeilingAndStraightensUpBeyondIt) {
  PlatformPlay p;
  p.cam().SetX(128);
  TSaddlor* d = SpawnDinosaur(p, 13);  // X 208
  p.Blocks(22, 25, 8, 8);              // a low ceiling at x 352-415, y 128-143
  RideUntilItWalks(p, *d);
  p.Stand(140);                              // off: the ceiling would sweep a rider off the saddle
  std::vector<std::pair<int, bool>> ducked;  // X where it ducks or straightens up
  bool wasDucked = false;
  const int tecs = p.Events("se play\t4\ttec");
  for (int i = 0; i < 120 && d->FActive; ++i) {
    p.Pass();
    const bool isDucked = d->FAnimIndex >= TSaddlor::eDuck;
    if (isDucked != wasDucked) ducked.emplace_back(d->FX, wasDucked = isDucked);
  }
  // Ducks when X + solid right (70) + 24 meets the ceiling at Y + solid top (21) - 8 with
  // the row below it open; straightens up when X + solid right + 8 is past it.
  ASSERT_EQ(ducked.size(), 2u);
  EXPECT_EQ(ducked[0].first, 352 - 94);
  EXPECT_TRUE(ducked[0].second);
  EXPECT_EQ(ducked[1].first, 416 - 79) << "the ducked saddle's front is at 71";
  EXPECT_FALSE(ducked[1].second);
  EXPECT_GE(p.Events("se play\t4\ttec") - tecs, 4) << "footfalls upright and ducked";
}

TEST(Saddlor, WithoutARiderItStillJumpsAGapAndItLeavesAt272PxRightOfTheView) {
  PlatformPlay p;
  p.OpenTiles(16, 17, 12, 13);        // a gap at x 256-287
  TSaddlor* d = SpawnDinosaur(p, 5);  // X 80
  RideUntilItWalks(p, *d);
  p.Stand(40);
  int jumpedAt = 0, lastActiveX = 0, goneX = 0;
  for (int i = 0; i < 200 && d->FActive; ++i) {
    p.Pass();
    if (!jumpedAt && d->FAnimIndex == TSaddlor::eCrouch) jumpedAt = d->FX;
    (d->FActive ? lastActiveX : goneX) = d->FX - p.cam().X;
  }
  EXPECT_EQ(jumpedAt, 256 - 70) << "the saddle's front edge over the gap";
  EXPECT_EQ(d->FActive, 0);
  EXPECT_EQ(d->FSpawnState, 0);
  // Its X from the view's left edge: active up to 272, not the usual margin of its width.
  EXPECT_LE(lastActiveX, 272);
  EXPECT_GE(lastActiveX, 271);
  EXPECT_GT(goneX, 272);
  EXPECT_LT(goneX, 256 + 112);
}

TEST(Saddlor, ARecordOfNoWidthGivesNoSaddleAndNoCrash) {
  // The placeholder set with a later "saddlor" record of width 0 (a later record of a key
  // wins): the saddle's point cannot be taken inside such a cell.
  test::TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  writers::EnemyRecord r;
  r.Key = "saddlor";
  r.HP = 80;
  r.Width = 0;
  r.Height = 80;
  r.Power = 0;
  r.Boxes = "20,24,90,71,84,8,108,36,0,0,0,0,0,0,0,0";
  r.Animation = "0;0";
  std::string path(kEnemyDataPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  std::ofstream(dir.file(path), std::ios::binary | std::ios::app) << writers::EnemyDataFile({r});
  test::StagePlay p(dir.path());
  p.EnterPlaying("morbek4", 0);
  p.g().FEnemies->Clear();
  p.g().SpawnObject("saddlor,4,7,cdRight");
  TSaddlor* d = nullptr;
  for (TSaddlor* e : p.g().FEnemies->OfType<TSaddlor>()) d = e;
  ASSERT_NE(d, nullptr);
  p.Pass(30);
  EXPECT_EQ(d->FWidth, 0);
  EXPECT_EQ(d->FActive, 1);
  EXPECT_FALSE(RectIsSet(d->FSolidBox));
}

}  // namespace
}  // namespace vqx
